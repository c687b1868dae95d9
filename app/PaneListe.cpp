#include "app/PaneListe.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimerEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "Clavier.h"
#include "CommandesEdition.h"
#include "Cp1252.h"
#include "Drapeau.h"
#include "LectureAccessible.h"
#include "TexteQt.h"
#include "app/PaneAccessible.h"

namespace vorsil::qt {

namespace {

using vorsil::TDrapeau;

using vorsil::TEditeurListe;
namespace clavier = vorsil::clavier;
using TTable = std::array<QChar, 256>;

// The most units one text event carries: a larger change is told in
// pieces, each removed or inserted after the one before, so that no event
// goes past what the accessibility bus takes in one message.
constexpr std::size_t kUnitesParEvenement = std::size_t{1} << 20;

QString EnTexteQt(std::u16string_view unites) {
  return QString(reinterpret_cast<const QChar*>(unites.data()),
                 static_cast<qsizetype>(unites.size()));
}

// The character drawn for each byte: its own through the Windows-1252
// table, except that a control character, which fonts draw as nothing,
// shows as a small box.
const TTable& Dessins() {
  // Built on first use and shared by Mesure and DessineLigne, so the width measured for a byte is
  // that of the character drawn for it.
  static const TTable table = [] {
    TTable t{};
    for (int i = 0; i < 256; ++i) {
      t[i] = QChar(vorsil::cp1252::TableUtf16()[i]);
      // The test is on the mapped character, not the byte: a tab turns into the box, while a byte
      // from 0x80 up that maps to a printable sign keeps it.
      if (t[i].category() == QChar::Other_Control) t[i] = QChar(0x25A1);
    }
    return t;
  }();
  return table;
}

// The system clipboard as the editor's: line ends as "\n", which Qt makes
// the platform's own (CR LF on Windows).
class TPressePapiersQt : public vorsil::IPressePapiers {
 public:
  explicit TPressePapiersQt(QClipboard::Mode mode = QClipboard::Clipboard) : mode_(mode) {}
  void Ecrit(std::string_view texte) override {
    QGuiApplication::clipboard()->setText(VersTexteQtLF(texte), mode_);
  }
  std::string Lit() override { return VersOctets(QGuiApplication::clipboard()->text(mode_)); }

 private:
  QClipboard::Mode mode_;
};

// A Qt key in the terms of the panes' keyboard table.
clavier::TTouche ToucheDe(int cle) {
  using K = clavier::TTouche;
  static const std::pair<int, K> kCles[] = {
      {Qt::Key_Left, K::kGauche},
      {Qt::Key_Right, K::kDroite},
      {Qt::Key_Up, K::kHaut},
      {Qt::Key_Down, K::kBas},
      {Qt::Key_PageUp, K::kPagePrecedente},
      {Qt::Key_PageDown, K::kPageSuivante},
      {Qt::Key_Home, K::kDebut},
      {Qt::Key_End, K::kFin},
      {Qt::Key_Insert, K::kInsertion},
      {Qt::Key_Delete, K::kSuppression},
      {Qt::Key_Backspace, K::kRetourArriere},
      {Qt::Key_Return, K::kEntree},
      {Qt::Key_Enter, K::kEntree},
      {Qt::Key_F14, K::kF14},
      {Qt::Key_F16, K::kF16},
      {Qt::Key_F18, K::kF18},
      {Qt::Key_F20, K::kF20},
  };
  if (cle >= Qt::Key_A && cle <= Qt::Key_Z) return clavier::Lettre(static_cast<char>(cle));
  for (const auto& [qt, touche] : kCles) {
    if (qt == cle) return touche;
  }
  return K::kAucune;
}

// The modifiers held, in the table's terms; the keypad's and the
// keyboard group's are none.
unsigned ModificateursDe(const QKeyEvent* event) {
  const Qt::KeyboardModifiers m = event->modifiers();
  return (m & Qt::ShiftModifier ? clavier::kMaj : clavier::kAucun) |
         (m & Qt::ControlModifier ? clavier::kCtrl : clavier::kAucun) |
         (m & Qt::AltModifier ? clavier::kAlt : clavier::kAucun) |
         (m & Qt::MetaModifier ? clavier::kAutre : clavier::kAucun);
}

// Between two steps of the scrolling of a drag held outside the text area.
constexpr int kPasGlissementMs = 50;

// The cast comes before the division to keep the fraction: with 64 units to the pixel, 96 gives
// 1.5.
qreal EnPixels(long long sousPixels) {
  return static_cast<qreal>(sousPixels) / vorsil::kSousPixels;
}

}  // namespace

TPaneListe::TPaneListe(vorsil::TEditeurListe& editeur, QWidget* parent)
    : QAbstractScrollArea(parent), editeur_(&editeur) {
  Initialise();
}

// propre_ is declared before editeur_ and so is initialised first, which lets editeur_ point at
// the editor it holds.
TPaneListe::TPaneListe(QWidget* parent)
    : QAbstractScrollArea(parent),
      propre_(std::make_unique<vorsil::TEditeurListe>()),
      editeur_(propre_.get()) {
  Initialise();
}

void TPaneListe::Initialise() {
  static const bool fabrique = [] {
    QAccessible::installFactory(&TPaneAccessible::Fabrique);
    return true;
  }();
  static_cast<void>(fabrique);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setCursor(Qt::IBeamCursor);
  verticalScrollBar()->setSingleStep(1);
  pressePapiers_ = std::make_unique<TPressePapiersQt>();
  if (QGuiApplication::clipboard()->supportsSelection()) {
    primaire_ = std::make_unique<TPressePapiersQt>(QClipboard::Selection);
  }
  MetAJourPolice();
  editeur_->SetPressePapiers(pressePapiers_.get());
  editeur_->SetSelectionPrimaire(primaire_.get());
  editeur_->SetVue(this);
  if (QAccessible::isActive()) annonce_.Reprend(Liste());
  QAccessible::installActivationObserver(this);
}

TPaneListe::~TPaneListe() {
  QAccessible::removeActivationObserver(this);
  editeur_->SetVue(nullptr);
  editeur_->SetPressePapiers(nullptr);
  editeur_->SetSelectionPrimaire(nullptr);
}

// ---------------------------------------------------------------------------
// The editor's view

vorsil::TMesuresPolice TPaneListe::Mesure() const {
  vorsil::TMesuresPolice mesures;
  const QFontMetricsF mesure(police_);
  for (int i = 0; i < 256; ++i) {
    // Rounded to the nearest unit: an advance of 7.3 pixels at 64 units each is 467.2, stored as
    // 467.
    mesures.avances[i] =
        static_cast<int>(std::lround(mesure.horizontalAdvance(Dessins()[i]) * vorsil::kSousPixels));
  }
  // Rounded up so that no row of pixels is cut off, and at least 1: 13.2 gives 14.
  mesures.hauteur = std::max(1, static_cast<int>(std::ceil(mesure.height())));
  mesures.ascendante = static_cast<int>(std::ceil(mesure.ascent()));
  // At 96 dots per inch this is 48 pixels, or 3072 units of 1/64 pixel.
  mesures.tabulation = static_cast<int>(logicalDpiX() / 2.0 * vorsil::kSousPixels);  // half an inch
  return mesures;
}

vorsil::TTailleVue TPaneListe::TailleVue() const {
  return {viewport()->width(), viewport()->height()};
}

// The line number goes unused: the whole viewport is marked, and Qt merges repeated updates into
// one later paint.
void TPaneListe::Invalide(std::size_t) {
  viewport()->update();
}

// The pane from line `premiere` on and whatever else of the window waits
// for a paint (the status labels a build has just given their texts) are
// painted now, in one pass.
void TPaneListe::RepeintMaintenant(std::size_t premiere) {
  const std::size_t vue = editeur_->PremiereLigne();
  const int hauteur = editeur_->HauteurLigne();
  const std::size_t ligne = std::max(premiere, vue);
  if (ligne - vue <= static_cast<std::size_t>(viewport()->height() / hauteur)) {
    const int y = vorsil::TEditeurListe::kMargeHaut + static_cast<int>(ligne - vue) * hauteur;
    viewport()->update(0, y, viewport()->width(), viewport()->height() - y);
  }
  // update() just queues a paint; delivering the window's pending request here makes it happen
  // before the return. This runs even when the changed line is out of view, for the sake of the
  // window's other widgets.
  QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
}

void TPaneListe::DefilementChange() {
  const TEditeurListe::TDefilement& d = editeur_->Defilement();
  {
    TDrapeau applique(applique_);
    verticalScrollBar()->setRange(0, d.maxVertical);
    verticalScrollBar()->setPageStep(d.pageVerticale);
    verticalScrollBar()->setValue(d.vertical);
    horizontalScrollBar()->setRange(0, d.maxHorizontal);
    horizontalScrollBar()->setPageStep(d.pageHorizontale);
    horizontalScrollBar()->setSingleStep(d.pasHorizontal);
    horizontalScrollBar()->setValue(d.horizontal);
  }
  AgenceBarres();
}

void TPaneListe::CurseurDeplace() {
  // Restarting the blink lights the caret at once, so it stays visible while it moves.
  RelanceClignotement();
  AnnonceCurseur();
}

// A build or a search changes the list once per entry: the changes are
// told once per turn of the event loop, from the first line changed.
void TPaneListe::TexteChange(std::size_t premiere) {
  if (!QAccessible::isActive()) return;
  const bool prevu = changeeDepuis_ != static_cast<std::size_t>(-1);
  changeeDepuis_ = std::min(changeeDepuis_, premiere);
  if (!prevu) QMetaObject::invokeMethod(this, &TPaneListe::AnnonceTexte, Qt::QueuedConnection);
}

// The caret's offset, and the selection when it is not the one last told;
// the text's change, when one waits, is told first, so that the offsets
// refer to the text as it stands.
void TPaneListe::AnnonceCurseur() {
  if (!QAccessible::isActive()) return;
  if (changeeDepuis_ != static_cast<std::size_t>(-1)) AnnonceTexte();
  const vorsil::TLectureAccessible lecture(Liste());
  QAccessibleTextCursorEvent curseur(this, static_cast<int>(lecture.UniteDe(Curseur())));
  QAccessible::updateAccessibility(&curseur);
  const std::size_t debut = lecture.UniteDe(editeur_->DebutSelection());
  const std::size_t fin = lecture.UniteDe(editeur_->FinSelection());
  if (debut == debutAnnonce_ && fin == finAnnonce_) return;
  debutAnnonce_ = debut;
  finAnnonce_ = fin;
  QAccessibleTextSelectionEvent selection(this, static_cast<int>(debut), static_cast<int>(fin));
  QAccessible::updateAccessibility(&selection);
}

// What changed since the text last told: the units that went, told as
// removed, then those that came, told as inserted, at one offset (a clear
// tells the whole old text removed; a load or a search what it replaced),
// each in pieces of at most kUnitesParEvenement units.
void TPaneListe::AnnonceTexte() {
  if (changeeDepuis_ == static_cast<std::size_t>(-1)) return;  // told already
  const std::size_t ligne = std::min(changeeDepuis_, Liste().NombreDeLignes() - 1);
  changeeDepuis_ = static_cast<std::size_t>(-1);
  if (!QAccessible::isActive()) return;
  const std::optional<vorsil::TAnnonceTexte::TChangement> changement =
      annonce_.Change(Liste(), Liste().DebutDeLigne(ligne));
  if (!changement) return;
  const std::u16string_view retire = changement->retire;
  const std::u16string_view insere = changement->insere;
  const std::size_t position = changement->position;
  for (std::size_t i = 0; i < retire.size(); i += kUnitesParEvenement) {
    QAccessibleTextRemoveEvent retrait(this, static_cast<int>(position),
                                       EnTexteQt(retire.substr(i, kUnitesParEvenement)));
    QAccessible::updateAccessibility(&retrait);
  }
  for (std::size_t i = 0; i < insere.size(); i += kUnitesParEvenement) {
    QAccessibleTextInsertEvent insertion(this, static_cast<int>(position + i),
                                         EnTexteQt(insere.substr(i, kUnitesParEvenement)));
    QAccessible::updateAccessibility(&insertion);
  }
}

void TPaneListe::accessibilityActiveChanged(bool actif) {
  if (actif) annonce_.Reprend(Liste());
}

void TPaneListe::DemandeRafraichissement() {
  // Queued so that the refresh runs from the event loop rather than inside the editor's current
  // call; with the pane as context, Qt drops it if the pane is destroyed first.
  QMetaObject::invokeMethod(
      this, [this] { editeur_->Rafraichit(); }, Qt::QueuedConnection);
}

// Qt shows or hides a scroll bar after a posted call; doing it now spares a
// second paint after the one that follows a change.
void TPaneListe::AgenceBarres() {
  const auto aJour = [this](const QScrollBar* barre, Qt::ScrollBarPolicy politique) {
    const bool voulue = politique == Qt::ScrollBarAlwaysOn ||
                        (politique == Qt::ScrollBarAsNeeded && barre->maximum() > barre->minimum());
    return voulue == barre->isVisibleTo(this);
  };
  if (disposition_ || (aJour(verticalScrollBar(), verticalScrollBarPolicy()) &&
                       aJour(horizontalScrollBar(), horizontalScrollBarPolicy()))) {
    return;
  }
  TDrapeau enCours(disposition_);
  QEvent demande(QEvent::LayoutRequest);
  QAbstractScrollArea::event(&demande);
}

void TPaneListe::scrollContentsBy(int, int) {
  // A move made by the user goes to the editor as absolute positions, so the deltas are not
  // needed; one made by DefilementChange came from the editor and is not sent back.
  if (!applique_) {
    editeur_->DefileVers(verticalScrollBar()->value(), horizontalScrollBar()->value());
  }
  viewport()->update();
}

// The font's advances, with shaping turned off so that a run's width is
// the sum of its characters' advances.
void TPaneListe::MetAJourPolice() {
  // Refreshes the pane's copy alone; after a font change, event() then has the editor measure
  // again.
  police_ = font();
  police_.setStyleStrategy(QFont::PreferNoShaping);
  police_.setKerning(false);
}

// ---------------------------------------------------------------------------
// Clipboard and history

void TPaneListe::copy() {
  editeur_->Copie();
}

void TPaneListe::cut() {
  editeur_->Coupe();
}

void TPaneListe::paste() {
  editeur_->Colle();
}

void TPaneListe::undo() {
  editeur_->Annule();
}

void TPaneListe::redo() {
  editeur_->Refait();
}

void TPaneListe::selectAll() {
  editeur_->SelectionneTout();
}

// Shared by typed keys and input method commits, so both go through the same conversion to bytes.
void TPaneListe::InsereSaisie(const QString& texte) {
  editeur_->Tape(VersOctets(texte));
}

// ---------------------------------------------------------------------------
// Keyboard

// Printable text typed without Ctrl or Alt (AltGr, which some systems
// report as Ctrl+Alt, types text).
bool TPaneListe::EstSaisie(const QKeyEvent* event) {
  const QString texte = event->text();
  if (texte.isEmpty()) return false;
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const bool alt = event->modifiers() & Qt::AltModifier;
  // One of the two alone marks a command, both together AltGr: Ctrl+C is refused, AltGr with a key
  // that yields a sign goes on.
  if (ctrl != alt) return false;
  // Whole code points are tested, so a character stored as a surrogate pair is judged as one. Tab
  // and Enter carry control characters and fail.
  const QList<uint> points = texte.toUcs4();
  return std::all_of(points.begin(), points.end(), [](uint c) { return QChar::isPrint(c); });
}

// Keys the pane takes before the window's shortcuts see them: text to
// type, and every key of the panes' keyboard table.
bool TPaneListe::EstRaccourciPropre(QKeyEvent* event) {
  return EstSaisie(event) || clavier::ATouche(ToucheDe(event->key()), ModificateursDe(event));
}

void TPaneListe::keyPressEvent(QKeyEvent* event) {
  if (clavier::Traite(ToucheDe(event->key()), ModificateursDe(event), *editeur_)) {
    event->accept();
  } else if (EstSaisie(event)) {
    InsereSaisie(event->text());
    event->accept();
  } else {
    event->ignore();  // Tab and the window's own keys go on
  }
}

void TPaneListe::inputMethodEvent(QInputMethodEvent* event) {
  // While a composition is under way the commit string is empty, and nothing is inserted.
  if (!event->commitString().isEmpty()) InsereSaisie(event->commitString());
  event->accept();
}

// ---------------------------------------------------------------------------
// Mouse and menu

std::size_t TPaneListe::PositionA(QPoint point) const {
  // Qt delivers a scroll area's mouse events in viewport coordinates, which are those used for
  // painting, so no offset is applied.
  return editeur_->PositionA(point.x(), point.y());
}

// The left button places the caret (Shift: extends the selection); the
// middle one types the primary selection where it is pressed.
void TPaneListe::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (event->button() == Qt::MiddleButton) {
    editeur_->CollePrimaire(PositionA(point));
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  PlaceCurseur(PositionA(point), event->modifiers() & Qt::ShiftModifier);
}

void TPaneListe::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const QPoint point = event->position().toPoint();
  PlaceCurseur(PositionA(point), true);
  Glisse(point);
}

// The end of a drag: the selection it made becomes the primary selection.
void TPaneListe::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  glissement_.stop();
  editeur_->PublieSelection();
}

void TPaneListe::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    editeur_->SelectionneMot(PositionA(event->position().toPoint()));
    editeur_->PublieSelection();
  }
}

// A selection made with the keys becomes the primary selection once the
// key is let go.
void TPaneListe::keyReleaseEvent(QKeyEvent* event) {
  QAbstractScrollArea::keyReleaseEvent(event);
  if (!event->isAutoRepeat() && (event->modifiers() & Qt::ShiftModifier)) {
    editeur_->PublieSelection();
  }
}

// A drag held outside the text area goes on scrolling, one step a tick, as
// long as the button is down: each tick extends the selection to the point
// again, which the view has moved away from.
void TPaneListe::Glisse(QPoint point) {
  glisse_ = point;
  if (viewport()->rect().contains(point)) {
    glissement_.stop();
  } else if (!glissement_.isActive()) {
    glissement_.start(kPasGlissementMs, this);
  }
}

void TPaneListe::PasDeGlissement() {
  if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
    glissement_.stop();
    return;
  }
  PlaceCurseur(PositionA(glisse_), true);
}

// The edit menu of the table, each command enabled when it can act.
void TPaneListe::contextMenuEvent(QContextMenuEvent* event) {
  namespace edition = vorsil::edition;
  const bool plein = !QGuiApplication::clipboard()->text().isEmpty();
  QMenu menu(this);
  for (const edition::TCommande& commande : edition::kCommandes) {
    if (commande.separateurAvant) menu.addSeparator();
    // Copied so that the lambda, run later from the menu, does not hold the loop's reference.
    const edition::TAction action = commande.action;
    menu.addAction(VersTexteQt(commande.libelle), this,
                   [this, action] { edition::Execute(action, *editeur_); })
        ->setEnabled(edition::EstActive(action, *editeur_, plein));
  }
  // Blocks until the menu closes, which lets the menu live on the stack; the enabled states are
  // those found at opening.
  menu.exec(event->globalPos());
}

// ---------------------------------------------------------------------------
// Painting

void TPaneListe::paintEvent(QPaintEvent* event) {
  ++dessins_;
  QPainter peintre(viewport());
  peintre.setFont(police_);
  const QRect zone = event->rect();
  const int hauteur = editeur_->HauteurLigne();
  long long plusLarge = 0;
  int y = TEditeurListe::kMargeHaut;
  for (std::size_t ligne = editeur_->PremiereLigne();
       ligne < Liste().NombreDeLignes() && y <= zone.bottom(); ++ligne, y += hauteur) {
    // Lines above the zone are passed over but still advance y: a line at 20 and 16 high ends at
    // 36, so it is skipped when the zone starts at 40.
    if (y + hauteur <= zone.top()) continue;
    // The background goes under the text, and the caret is painted after all lines so that nothing
    // covers it.
    DessineSelection(peintre, ligne, y);
    plusLarge = std::max(plusLarge, DessineLigne(peintre, ligne, y));
  }
  DessineCurseur(peintre);
  // Reports the widest line among those drawn in this pass, 0 if there were none.
  editeur_->LignesPeintes(plusLarge);
}

// Draws the visible runs of one line, as the editor cuts them.
long long TPaneListe::DessineLigne(QPainter& peintre, std::size_t ligne, int y) {
  const qreal base = y + editeur_->Ascendante();
  const QPalette& couleurs = palette();
  // Kept outside the lambda so that successive runs of the line reuse one buffer.
  QString texte;
  return editeur_->DecoupeLigne(ligne, [&](const TEditeurListe::TMorceau& morceau) {
    texte.resize(static_cast<qsizetype>(morceau.octets.size()));
    QChar* sortie = texte.data();
    // One byte gives one QChar, so the length set above fits exactly. The cast matters where char
    // is signed: 0xE9 would otherwise index at -23 instead of 233.
    for (char c : morceau.octets) *sortie++ = Dessins()[static_cast<unsigned char>(c)];
    peintre.setPen(couleurs.color(morceau.choisi ? QPalette::HighlightedText : QPalette::Text));
    peintre.drawText(QPointF(EnPixels(morceau.x), base), texte);
  });
}

void TPaneListe::DessineSelection(QPainter& peintre, std::size_t ligne, int y) {
  long long x1 = 0, x2 = 0;
  if (!editeur_->FondSelection(ligne, x1, x2)) return;
  peintre.fillRect(QRectF(EnPixels(x1), y, EnPixels(x2 - x1), editeur_->HauteurLigne()),
                   palette().brush(QPalette::Highlight));
}

QRect TPaneListe::RectangleCurseur() const {
  const TEditeurListe::TRectangle r = editeur_->RectangleCurseur();
  // An empty rectangle from the editor becomes a null QRect, which DessineCurseur skips and for
  // which update() requests no paint.
  return r.Vide() ? QRect() : QRect(r.x, r.y, r.largeur, r.hauteur);
}

void TPaneListe::DessineCurseur(QPainter& peintre) {
  if (!hasFocus() || !curseurAllume_) return;
  const QRect rectangle = RectangleCurseur();
  if (!rectangle.isEmpty()) peintre.fillRect(rectangle, palette().brush(QPalette::Text));
}

// ---------------------------------------------------------------------------
// Widget events

void TPaneListe::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // Follows the base class's handling; the editor reads the new size through TailleVue.
  editeur_->Redimensionne();
}

void TPaneListe::RelanceClignotement() {
  curseurAllume_ = true;
  // Qt's flash time covers a full cycle, lit and dark: 1000 ms means a switch every 500. Zero or
  // less turns blinking off, and the caret stays lit.
  const int periode = QApplication::cursorFlashTime() / 2;
  if (hasFocus() && periode > 0) {
    clignotement_.start(periode, this);
  } else {
    clignotement_.stop();
  }
}

void TPaneListe::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  RelanceClignotement();
  viewport()->update();
}

void TPaneListe::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  clignotement_.stop();
  // Without focus DessineCurseur draws nothing, so this repaint removes the caret.
  viewport()->update();
}

bool TPaneListe::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      if (EstRaccourciPropre(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
      }
      break;
    case QEvent::Timer:
      if (static_cast<QTimerEvent*>(event)->timerId() == glissement_.timerId()) {
        PasDeGlissement();
        return true;
      }
      if (static_cast<QTimerEvent*>(event)->timerId() == clignotement_.timerId()) {
        curseurAllume_ = !curseurAllume_;
        viewport()->update(RectangleCurseur());
        return true;
      }
      break;
    case QEvent::FontChange:
      MetAJourPolice();
      editeur_->PoliceChangee();
      break;
    default:
      break;
  }
  return QAbstractScrollArea::event(event);
}

}  // namespace vorsil::qt
