#include "PaneListe.h"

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
#include <climits>
#include <cmath>
#include <limits>

#include "Cp1252.h"
#include "TexteQt.h"

namespace {

constexpr int kMargeGauche = 2;  // pixels between the frame and the text
constexpr int kMargeHaut = 1;
constexpr int kLargeurCurseur = 1;
constexpr qreal kSansLimite = std::numeric_limits<qreal>::infinity();

using TTable = std::array<QChar, 256>;

// The character each byte stands for, through the Windows-1252 table.
const TTable& Caracteres() {
  static const TTable table = [] {
    TTable t{};
    for (int i = 0; i < 256; ++i) {
      t[i] =
          QChar(static_cast<char16_t>(vorsil::cp1252::VersUnicode(static_cast<unsigned char>(i))));
    }
    return t;
  }();
  return table;
}

// The character drawn for each byte: its own, except that a control
// character, which fonts draw as nothing, shows as a small box.
const TTable& Dessins() {
  static const TTable table = [] {
    TTable t = Caracteres();
    for (QChar& c : t) {
      if (c.category() == QChar::Other_Control) c = QChar(0x25A1);
    }
    return t;
  }();
  return table;
}

// Text for the clipboard: the bytes as characters, line ends as the
// platform's clipboard expects them (Qt turns "\n" into CR LF on Windows).
QString TexteCopie(std::string_view octets) {
  QString texte = vorsil::VersTexteQt(octets);
  texte.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return texte;
}

// Sets a flag for the life of the object, even when an exception leaves.
class TDrapeau {
 public:
  explicit TDrapeau(bool& drapeau) : drapeau_(drapeau) { drapeau_ = true; }
  ~TDrapeau() { drapeau_ = false; }
  TDrapeau(const TDrapeau&) = delete;
  TDrapeau& operator=(const TDrapeau&) = delete;

 private:
  bool& drapeau_;
};

// A run of characters drawn in one colour at one place.
struct TMorceau {
  QString texte;
  qreal x = 0;
  bool choisi = false;

  void Peint(QPainter& peintre, const QPalette& palette, qreal y) {
    if (texte.isEmpty()) return;
    peintre.setPen(palette.color(choisi ? QPalette::HighlightedText : QPalette::Text));
    peintre.drawText(QPointF(x, y), texte);
    texte.clear();
  }
};

int EnEntier(double valeur) {
  return static_cast<int>(std::clamp(valeur, 0.0, static_cast<double>(INT_MAX / 2)));
}

}  // namespace

TPaneListe::TPaneListe(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setCursor(Qt::IBeamCursor);
  verticalScrollBar()->setSingleStep(1);
  MetAJourMetriques();
  MetAJourBarres();
  liste_.SetObservateur(this);
}

TPaneListe::~TPaneListe() {
  liste_.SetObservateur(nullptr);
}

// ---------------------------------------------------------------------------
// Caret and selection

void TPaneListe::PlaceCurseur(std::size_t position, bool etend) {
  curseur_ = HorsPaire(std::min(position, liste_.Text().size()));
  if (!etend) ancre_ = curseur_;
  xVoulu_ = -1;
  saisieFusionnable_ = false;
  RelanceClignotement();
  RendVisible();
  viewport()->update();
}

std::string TPaneListe::Selection() const {
  const std::size_t debut = std::min(curseur_, ancre_);
  const std::size_t fin = std::max(curseur_, ancre_);
  return liste_.Text().substr(debut, fin - debut);
}

void TPaneListe::selectAll() {
  PlaceCurseur(0);
  PlaceCurseur(liste_.Text().size(), true);
}

void TPaneListe::SelectionneMot(std::size_t position) {
  const std::size_t ligne = liste_.LineOf(position);
  const std::size_t debutLigne = liste_.LineStart(ligne);
  const std::size_t finLigne = debutLigne + liste_.LineLength(ligne);
  std::size_t debut = std::min(position, finLigne);
  std::size_t fin = debut;
  while (debut > debutLigne && EstLettre(debut - 1)) --debut;
  while (fin < finLigne && EstLettre(fin)) ++fin;
  if (debut == fin && fin < finLigne) ++fin;  // not on a word: the character
  PlaceCurseur(debut);
  PlaceCurseur(fin, true);
}

// ---------------------------------------------------------------------------
// Clipboard and history

void TPaneListe::copy() {
  if (curseur_ == ancre_) return;
  QGuiApplication::clipboard()->setText(TexteCopie(Selection()));
}

void TPaneListe::cut() {
  if (curseur_ == ancre_) return;
  copy();
  EditeSelection(std::string());
}

void TPaneListe::paste() {
  const QString texte = QGuiApplication::clipboard()->text();
  if (!texte.isEmpty()) EditeSelection(vorsil::VersOctets(texte));
}

void TPaneListe::undo() {
  Annule(annulables_, refaisables_, true);
}

void TPaneListe::redo() {
  Annule(refaisables_, annulables_, false);
}

// Takes the last step of `depuis`, undoes it (`inverse`) or does it again,
// and keeps it on `vers`. Undone text comes back selected.
void TPaneListe::Annule(std::vector<TEdition>& depuis, std::vector<TEdition>& vers, bool inverse) {
  if (depuis.empty()) return;
  TEdition edition = std::move(depuis.back());
  depuis.pop_back();
  const std::string& ote = inverse ? edition.insere : edition.retire;
  const std::string& remis = inverse ? edition.retire : edition.insere;
  Remplace(edition.position, ote.size(), remis);
  PlaceCurseur(edition.position);
  PlaceCurseur(edition.position + remis.size(), inverse);
  vers.push_back(std::move(edition));
}

void TPaneListe::AbandonneHistorique() {
  annulables_.clear();
  refaisables_.clear();
  saisieFusionnable_ = false;
}

// ---------------------------------------------------------------------------
// Editing

void TPaneListe::Edite(std::size_t position, std::size_t longueur, const std::string& texte,
                       bool saisie) {
  const std::string& actuel = liste_.Text();
  position = std::min(position, actuel.size());
  const std::size_t debut = HorsPaire(position);
  std::size_t fin = longueur == 0 ? debut : std::min(actuel.size(), position + longueur);
  if (fin > debut && HorsPaire(fin) != fin) ++fin;  // the whole pair goes
  TEdition edition{debut, actuel.substr(debut, fin - debut), vorsil::NormaliseFinsDeLigne(texte)};
  if (edition.retire.empty() && edition.insere.empty()) return;
  const bool fusionne = saisie && saisieFusionnable_ && edition.retire.empty() &&
                        !annulables_.empty() &&
                        annulables_.back().position + annulables_.back().insere.size() == debut;
  refaisables_.clear();
  Remplace(debut, fin - debut, edition.insere);
  PlaceCurseur(debut + edition.insere.size());
  if (fusionne) {
    annulables_.back().insere += edition.insere;
  } else {
    annulables_.push_back(std::move(edition));
  }
  saisieFusionnable_ = saisie;
}

void TPaneListe::Remplace(std::size_t position, std::size_t longueur, const std::string& texte) {
  {
    TDrapeau propre(editionPropre_);
    liste_.Replace(position, longueur, texte);
  }
  ElargitLignes(position, texte.size());
}

void TPaneListe::EditeSelection(const std::string& texte, bool saisie) {
  const std::size_t debut = std::min(curseur_, ancre_);
  Edite(debut, std::max(curseur_, ancre_) - debut, texte, saisie);
}

// Delete (`versLAvant`) or Backspace, by character or by word; a
// selection goes as a whole.
void TPaneListe::Efface(bool versLAvant, bool parMot) {
  if (curseur_ != ancre_) {
    EditeSelection(std::string());
    return;
  }
  const std::size_t autre = versLAvant ? (parMot ? MotSuivant(curseur_) : Suivant(curseur_))
                                       : (parMot ? MotPrecedent(curseur_) : Precedent(curseur_));
  const std::size_t debut = std::min(curseur_, autre);
  if (autre != curseur_) Edite(debut, std::max(curseur_, autre) - debut, std::string());
}

void TPaneListe::InsereSaisie(const QString& texte) {
  EditeSelection(vorsil::VersOctets(texte), true);
}

// ---------------------------------------------------------------------------
// Moves over the text

std::size_t TPaneListe::HorsPaire(std::size_t position) const {
  const std::string& texte = liste_.Text();
  const bool milieu = position > 0 && position < texte.size() && texte[position - 1] == '\r';
  return milieu ? position - 1 : position;
}

std::size_t TPaneListe::Precedent(std::size_t position) const {
  if (position == 0) return 0;
  const std::string& texte = liste_.Text();
  return (position >= 2 && texte[position - 1] == '\n') ? position - 2 : position - 1;
}

std::size_t TPaneListe::Suivant(std::size_t position) const {
  const std::string& texte = liste_.Text();
  if (position >= texte.size()) return texte.size();
  return texte[position] == '\r' ? std::min(texte.size(), position + 2) : position + 1;
}

bool TPaneListe::EstLettre(std::size_t position) const {
  const std::string& texte = liste_.Text();
  if (position >= texte.size()) return false;
  const QChar c = Caracteres()[static_cast<unsigned char>(texte[position])];
  return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// To the start of the next word; a line end is a stop of its own.
std::size_t TPaneListe::MotSuivant(std::size_t position) const {
  const std::string& texte = liste_.Text();
  if (position < texte.size() && texte[position] == '\r') return Suivant(position);
  if (EstLettre(position)) {
    while (EstLettre(position)) ++position;
  } else if (position < texte.size()) {
    ++position;
  }
  while (position < texte.size() && (texte[position] == ' ' || texte[position] == '\t')) {
    ++position;
  }
  return position;
}

// To the start of this word or the one before; a line end is a stop.
std::size_t TPaneListe::MotPrecedent(std::size_t position) const {
  const std::string& texte = liste_.Text();
  if (position > 0 && texte[position - 1] == '\n') return Precedent(position);
  while (position > 0 && (texte[position - 1] == ' ' || texte[position - 1] == '\t')) --position;
  if (position > 0 && EstLettre(position - 1)) {
    while (position > 0 && EstLettre(position - 1)) --position;
  } else if (position > 0 && texte[position - 1] != '\n') {
    --position;
  }
  return position;
}

// The offset `decalage` display lines away from the caret's, nearest to x.
std::size_t TPaneListe::SurLigne(long long decalage, qreal x) const {
  const long long derniere = static_cast<long long>(liste_.LineCount()) - 1;
  const long long ligne =
      std::clamp(static_cast<long long>(liste_.LineOf(curseur_)) + decalage, 0LL, derniere);
  const auto cible = static_cast<std::size_t>(ligne);
  return liste_.LineStart(cible) + ColonneA(cible, x);
}

std::size_t TPaneListe::Destination(TMouvement mouvement, qreal x) const {
  const std::size_t ligne = liste_.LineOf(curseur_);
  const long long page = LignesPleines();
  switch (mouvement) {
    case TMouvement::kCaracterePrecedent:
      return Precedent(curseur_);
    case TMouvement::kCaractereSuivant:
      return Suivant(curseur_);
    case TMouvement::kMotPrecedent:
      return MotPrecedent(curseur_);
    case TMouvement::kMotSuivant:
      return MotSuivant(curseur_);
    case TMouvement::kDebutLigne:
      return liste_.LineStart(ligne);
    case TMouvement::kFinLigne:
      return liste_.LineStart(ligne) + liste_.LineLength(ligne);
    case TMouvement::kDebutTexte:
      return 0;
    case TMouvement::kFinTexte:
      return liste_.Text().size();
    case TMouvement::kLignePrecedente:
      return SurLigne(-1, x);
    case TMouvement::kLigneSuivante:
      return SurLigne(1, x);
    case TMouvement::kPagePrecedente:
      return SurLigne(-page, x);
    case TMouvement::kPageSuivante:
      return SurLigne(page, x);
  }
  return curseur_;
}

// Moves the caret; Up, Down and the page keys keep the column they started
// from, and the page keys scroll the view by a page.
void TPaneListe::Deplace(TMouvement mouvement, bool etend) {
  const bool vertical = mouvement >= TMouvement::kLignePrecedente;
  const qreal x = vertical ? (xVoulu_ >= 0 ? xVoulu_ : AbscisseCurseur()) : -1;
  std::size_t cible = Destination(mouvement, x);
  const bool caractere =
      mouvement == TMouvement::kCaracterePrecedent || mouvement == TMouvement::kCaractereSuivant;
  if (caractere && !etend && curseur_ != ancre_) {  // the selection collapses to its edge
    cible = mouvement == TMouvement::kCaracterePrecedent ? std::min(curseur_, ancre_)
                                                         : std::max(curseur_, ancre_);
  }
  if (mouvement == TMouvement::kPagePrecedente || mouvement == TMouvement::kPageSuivante) {
    const int sens = mouvement == TMouvement::kPageSuivante ? 1 : -1;
    verticalScrollBar()->setValue(verticalScrollBar()->value() + sens * LignesPleines());
  }
  PlaceCurseur(cible, etend);
  xVoulu_ = x;
}

// ---------------------------------------------------------------------------
// Keyboard

bool TPaneListe::TraiteCommande(QKeyEvent* event) {
  struct TCommande {
    QKeySequence::StandardKey touche;
    void (TPaneListe::*action)();
  };
  static const TCommande kCommandes[] = {
      {QKeySequence::Copy, &TPaneListe::copy},   {QKeySequence::Cut, &TPaneListe::cut},
      {QKeySequence::Paste, &TPaneListe::paste}, {QKeySequence::Undo, &TPaneListe::undo},
      {QKeySequence::Redo, &TPaneListe::redo},   {QKeySequence::SelectAll, &TPaneListe::selectAll},
  };
  for (const TCommande& commande : kCommandes) {
    if (event->matches(commande.touche)) {
      (this->*commande.action)();
      return true;
    }
  }
  return false;
}

bool TPaneListe::TraiteDeplacement(QKeyEvent* event) {
  using M = TMouvement;
  using K = QKeySequence;
  struct TTouche {
    K::StandardKey touche;
    M mouvement;
    bool etend;
  };
  static const TTouche kTouches[] = {
      {K::MoveToPreviousChar, M::kCaracterePrecedent, false},
      {K::SelectPreviousChar, M::kCaracterePrecedent, true},
      {K::MoveToNextChar, M::kCaractereSuivant, false},
      {K::SelectNextChar, M::kCaractereSuivant, true},
      {K::MoveToPreviousWord, M::kMotPrecedent, false},
      {K::SelectPreviousWord, M::kMotPrecedent, true},
      {K::MoveToNextWord, M::kMotSuivant, false},
      {K::SelectNextWord, M::kMotSuivant, true},
      {K::MoveToStartOfLine, M::kDebutLigne, false},
      {K::SelectStartOfLine, M::kDebutLigne, true},
      {K::MoveToEndOfLine, M::kFinLigne, false},
      {K::SelectEndOfLine, M::kFinLigne, true},
      {K::MoveToStartOfDocument, M::kDebutTexte, false},
      {K::SelectStartOfDocument, M::kDebutTexte, true},
      {K::MoveToEndOfDocument, M::kFinTexte, false},
      {K::SelectEndOfDocument, M::kFinTexte, true},
      {K::MoveToPreviousLine, M::kLignePrecedente, false},
      {K::SelectPreviousLine, M::kLignePrecedente, true},
      {K::MoveToNextLine, M::kLigneSuivante, false},
      {K::SelectNextLine, M::kLigneSuivante, true},
      {K::MoveToPreviousPage, M::kPagePrecedente, false},
      {K::SelectPreviousPage, M::kPagePrecedente, true},
      {K::MoveToNextPage, M::kPageSuivante, false},
      {K::SelectNextPage, M::kPageSuivante, true},
  };
  for (const TTouche& touche : kTouches) {
    if (event->matches(touche.touche)) {
      Deplace(touche.mouvement, touche.etend);
      return true;
    }
  }
  return false;
}

bool TPaneListe::TraiteEdition(QKeyEvent* event) {
  const bool commande = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
  if (event->matches(QKeySequence::Delete)) {
    Efface(true, false);
  } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
    Efface(true, true);
  } else if (event->matches(QKeySequence::DeleteStartOfWord)) {
    Efface(false, true);
  } else if (event->key() == Qt::Key_Backspace && !commande) {
    Efface(false, false);
  } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !commande) {
    EditeSelection("\r\n");
  } else {
    return false;
  }
  return true;
}

// Printable text typed without Ctrl or Alt (AltGr, which some systems
// report as Ctrl+Alt, types text).
bool TPaneListe::EstSaisie(const QKeyEvent* event) {
  const QString texte = event->text();
  if (texte.isEmpty()) return false;
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const bool alt = event->modifiers() & Qt::AltModifier;
  if (ctrl != alt) return false;
  const QList<uint> points = texte.toUcs4();
  return std::all_of(points.begin(), points.end(), [](uint c) { return QChar::isPrint(c); });
}

// Keys the pane takes before the window's shortcuts see them.
bool TPaneListe::EstRaccourciPropre(QKeyEvent* event) {
  if (EstSaisie(event)) return true;
  static const QKeySequence::StandardKey kTouches[] = {
      QKeySequence::Copy,
      QKeySequence::Cut,
      QKeySequence::Paste,
      QKeySequence::Undo,
      QKeySequence::Redo,
      QKeySequence::SelectAll,
      QKeySequence::Delete,
      QKeySequence::DeleteEndOfWord,
      QKeySequence::DeleteStartOfWord,
      QKeySequence::MoveToStartOfDocument,
      QKeySequence::MoveToEndOfDocument,
      QKeySequence::SelectStartOfDocument,
      QKeySequence::SelectEndOfDocument,
      QKeySequence::MoveToPreviousWord,
      QKeySequence::MoveToNextWord,
      QKeySequence::SelectPreviousWord,
      QKeySequence::SelectNextWord,
  };
  return std::any_of(std::begin(kTouches), std::end(kTouches),
                     [event](QKeySequence::StandardKey touche) { return event->matches(touche); });
}

void TPaneListe::keyPressEvent(QKeyEvent* event) {
  if (TraiteCommande(event) || TraiteDeplacement(event) || TraiteEdition(event)) {
    event->accept();
  } else if (EstSaisie(event)) {
    InsereSaisie(event->text());
    event->accept();
  } else {
    event->ignore();  // Tab and the window's own keys go on
  }
}

void TPaneListe::inputMethodEvent(QInputMethodEvent* event) {
  if (!event->commitString().isEmpty()) InsereSaisie(event->commitString());
  event->accept();
}

// ---------------------------------------------------------------------------
// Mouse and menu

void TPaneListe::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  PlaceCurseur(PositionA(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void TPaneListe::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) PlaceCurseur(PositionA(event->position().toPoint()), true);
}

void TPaneListe::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) SelectionneMot(PositionA(event->position().toPoint()));
}

void TPaneListe::contextMenuEvent(QContextMenuEvent* event) {
  const bool choix = curseur_ != ancre_;
  QMenu menu(this);
  menu.addAction(QStringLiteral("Annuler"), this, &TPaneListe::undo)
      ->setEnabled(!annulables_.empty());
  menu.addSeparator();
  menu.addAction(QStringLiteral("Couper"), this, &TPaneListe::cut)->setEnabled(choix);
  menu.addAction(QStringLiteral("Copier"), this, &TPaneListe::copy)->setEnabled(choix);
  menu.addAction(QStringLiteral("Coller"), this, &TPaneListe::paste)
      ->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
  menu.addAction(QStringLiteral("Supprimer"), this, [this] { EditeSelection(std::string()); })
      ->setEnabled(choix);
  menu.addSeparator();
  menu.addAction(QString::fromLatin1("S\xE9lectionner tout"), this, &TPaneListe::selectAll);
  menu.exec(event->globalPos());
}

// ---------------------------------------------------------------------------
// Geometry

int TPaneListe::LignesPleines() const {
  return std::max(1, (viewport()->height() - kMargeHaut) / hauteur_);
}

std::size_t TPaneListe::PremiereLigne() const {
  return static_cast<std::size_t>(verticalScrollBar()->value());
}

qreal TPaneListe::Avance(unsigned char octet, qreal x) const {
  if (octet != '\t') return avances_[octet];
  return (std::floor(x / tabulation_) + 1) * tabulation_ - x;
}

// The x of column `colonne` of display line `ligne`, or a value past
// `limite` as soon as the line reaches it.
qreal TPaneListe::Abscisse(std::size_t ligne, std::size_t colonne, qreal limite) const {
  const std::string_view texte = liste_.Line(ligne);
  colonne = std::min(colonne, texte.size());
  qreal x = 0;
  for (std::size_t i = 0; i < colonne && x <= limite; ++i) {
    x += Avance(static_cast<unsigned char>(texte[i]), x);
  }
  return x;
}

qreal TPaneListe::AbscisseCurseur() const {
  const std::size_t ligne = liste_.LineOf(curseur_);
  return Abscisse(ligne, curseur_ - liste_.LineStart(ligne), kSansLimite);
}

std::size_t TPaneListe::ColonneA(std::size_t ligne, qreal x) const {
  const std::string_view texte = liste_.Line(ligne);
  qreal gauche = 0;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const qreal avance = Avance(static_cast<unsigned char>(texte[i]), gauche);
    if (x < gauche + avance / 2) return i;
    gauche += avance;
  }
  return texte.size();
}

// The text offset nearest to a point of the viewport; points above or
// below the text give its first or last line.
std::size_t TPaneListe::PositionA(QPoint point) const {
  const int rang = point.y() - kMargeHaut;
  const long long decalage = rang >= 0 ? rang / hauteur_ : -((hauteur_ - 1 - rang) / hauteur_);
  const long long derniere = static_cast<long long>(liste_.LineCount()) - 1;
  const auto ligne = static_cast<std::size_t>(
      std::clamp(static_cast<long long>(PremiereLigne()) + decalage, 0LL, derniere));
  const qreal x = point.x() - kMargeGauche + horizontalScrollBar()->value();
  return liste_.LineStart(ligne) + ColonneA(ligne, x);
}

// The caret's rectangle in the viewport, or an empty one when its line is
// not in view.
QRect TPaneListe::RectangleCurseur() const {
  const std::size_t ligne = liste_.LineOf(curseur_);
  const std::size_t premiere = PremiereLigne();
  if (ligne < premiere || ligne > premiere + static_cast<std::size_t>(LignesPleines())) return {};
  const qreal limite = horizontalScrollBar()->value() + viewport()->width();
  const qreal x = Abscisse(ligne, curseur_ - liste_.LineStart(ligne), limite);
  const int gauche =
      static_cast<int>(std::floor(x)) + kMargeGauche - horizontalScrollBar()->value();
  const int haut = kMargeHaut + static_cast<int>(ligne - premiere) * hauteur_;
  return QRect(gauche, haut, kLargeurCurseur, hauteur_);
}

// ---------------------------------------------------------------------------
// Painting

void TPaneListe::paintEvent(QPaintEvent* event) {
  ++dessins_;
  QPainter peintre(viewport());
  peintre.setFont(police_);
  const QRect zone = event->rect();
  qreal plusLarge = 0;
  int y = kMargeHaut;
  for (std::size_t ligne = PremiereLigne(); ligne < liste_.LineCount() && y <= zone.bottom();
       ++ligne, y += hauteur_) {
    if (y + hauteur_ <= zone.top()) continue;
    DessineSelection(peintre, ligne, y);
    plusLarge = std::max(plusLarge, DessineLigne(peintre, ligne, y));
  }
  DessineCurseur(peintre);
  if (plusLarge > largeur_ && plusLarge > largeurVue_) {  // wider than estimated
    const bool prevu = largeurVue_ > largeur_;
    largeurVue_ = plusLarge;
    if (!prevu) {  // the range changes after the paint, not during it
      QMetaObject::invokeMethod(
          this, [this] { ElargitA(largeurVue_); }, Qt::QueuedConnection);
    }
  }
}

// Draws the visible part of one line, in runs that break at tabs and at
// the edges of the selection.
qreal TPaneListe::DessineLigne(QPainter& peintre, std::size_t ligne, int y) {
  const std::string_view texte = liste_.Line(ligne);
  const std::size_t debut = liste_.LineStart(ligne);
  const std::size_t selDebut = std::min(curseur_, ancre_), selFin = std::max(curseur_, ancre_);
  const qreal gauche = horizontalScrollBar()->value() - kMargeGauche;
  const qreal droite = gauche + viewport()->width();
  const qreal base = y + ascendante_;
  const QPalette& couleurs = palette();
  TMorceau morceau;
  qreal x = 0;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    if (x > droite) {
      morceau.Peint(peintre, couleurs, base);
      return x + static_cast<qreal>(texte.size() - i) * moyenne_;
    }
    const auto octet = static_cast<unsigned char>(texte[i]);
    const qreal avance = Avance(octet, x);
    const bool choisi = debut + i >= selDebut && debut + i < selFin;
    if (octet == '\t' || x + avance < gauche || choisi != morceau.choisi) {
      morceau.Peint(peintre, couleurs, base);
    }
    if (octet != '\t' && x + avance >= gauche) {
      if (morceau.texte.isEmpty()) morceau = TMorceau{QString(), x - gauche, choisi};
      morceau.texte += Dessins()[octet];
    }
    x += avance;
  }
  morceau.Peint(peintre, couleurs, base);
  return x;
}

// The selection's background on one line; a selected line end shows as
// the width of a blank after the text.
void TPaneListe::DessineSelection(QPainter& peintre, std::size_t ligne, int y) {
  if (curseur_ == ancre_) return;
  const std::size_t selDebut = std::min(curseur_, ancre_), selFin = std::max(curseur_, ancre_);
  const std::size_t debut = liste_.LineStart(ligne);
  const std::size_t fin = debut + liste_.LineLength(ligne);
  if (selFin <= debut || selDebut > fin) return;
  const qreal gauche = horizontalScrollBar()->value() - kMargeGauche;
  const qreal limite = gauche + viewport()->width();
  const qreal x1 = Abscisse(ligne, selDebut > debut ? selDebut - debut : 0, limite);
  qreal x2 = Abscisse(ligne, std::min(selFin, fin) - debut, limite);
  if (selFin > fin) x2 += std::max<qreal>(avances_[' '], 3);
  if (x2 <= x1) return;
  peintre.fillRect(QRectF(x1 - gauche, y, x2 - x1, hauteur_), palette().brush(QPalette::Highlight));
}

void TPaneListe::DessineCurseur(QPainter& peintre) {
  if (!hasFocus() || !curseurAllume_) return;
  const QRect rectangle = RectangleCurseur();
  if (!rectangle.isEmpty()) peintre.fillRect(rectangle, palette().brush(QPalette::Text));
}

// ---------------------------------------------------------------------------
// Scroll ranges and metrics

void TPaneListe::MetAJourBarres() {
  const int pleines = LignesPleines();
  const double lignes = static_cast<double>(liste_.LineCount());
  verticalScrollBar()->setRange(0, EnEntier(lignes - pleines));
  verticalScrollBar()->setPageStep(pleines);
  const int vue = viewport()->width();
  const double contenu = std::ceil(largeur_) + 2 * kMargeGauche + kLargeurCurseur;
  horizontalScrollBar()->setRange(0, EnEntier(contenu - vue));
  horizontalScrollBar()->setPageStep(std::max(1, vue));
  horizontalScrollBar()->setSingleStep(std::max(1, static_cast<int>(moyenne_ * 2)));
  barresPerimees_ = false;
  DisposeBarres();
}

// Qt shows or hides a scroll bar after a posted call; doing it now spares a
// second paint after the one that follows a change.
void TPaneListe::DisposeBarres() {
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

// After a change made through the list: the width is estimated again from
// the longest line; a change from the first line on forgets wider lines
// seen before.
void TPaneListe::EstimeLargeur(std::size_t premiereLigne) {
  const qreal estimee = static_cast<qreal>(liste_.MaxLineLength()) * moyenne_;
  largeur_ = premiereLigne == 0 ? estimee : std::max(largeur_, estimee);
  if (premiereLigne == 0) largeurVue_ = 0;
}

void TPaneListe::ElargitA(qreal largeur) {
  if (largeur <= largeur_) return;
  largeur_ = largeur;
  MetAJourBarres();
}

// The lines an edit of `longueur` bytes at `position` left may be wider
// than the widest known.
void TPaneListe::ElargitLignes(std::size_t position, std::size_t longueur) {
  const std::size_t premiere = liste_.LineOf(position);
  const std::size_t derniere = liste_.LineOf(position + longueur);
  std::size_t plusLongue = 0;
  for (std::size_t ligne = premiere; ligne <= derniere; ++ligne) {
    plusLongue = std::max(plusLongue, liste_.LineLength(ligne));
  }
  ElargitA(static_cast<qreal>(plusLongue) * moyenne_);
}

// Character advances of the widget's font. Shaping is turned off so that
// a run's width is the sum of its characters' advances.
void TPaneListe::MetAJourMetriques() {
  police_ = font();
  police_.setStyleStrategy(QFont::PreferNoShaping);
  police_.setKerning(false);
  const QFontMetricsF mesure(police_);
  qreal somme = 0;
  for (int i = 0; i < 256; ++i) {
    avances_[i] = mesure.horizontalAdvance(Dessins()[i]);
    if (i >= 0x20 && i < 0x7F) somme += avances_[i];
  }
  moyenne_ = std::max<qreal>(1, somme / (0x7F - 0x20));
  tabulation_ = std::max<qreal>(moyenne_, logicalDpiX() / 2.0);  // half an inch
  hauteur_ = std::max(1, static_cast<int>(std::ceil(mesure.height())));
  ascendante_ = static_cast<int>(std::ceil(mesure.ascent()));
}

void TPaneListe::RendVisible() {
  RafraichitBarres();
  const auto ligne = static_cast<int>(liste_.LineOf(curseur_));
  QScrollBar* verticale = verticalScrollBar();
  if (ligne < verticale->value()) verticale->setValue(ligne);
  if (ligne >= verticale->value() + LignesPleines())
    verticale->setValue(ligne - LignesPleines() + 1);
  const qreal x = AbscisseCurseur();
  ElargitA(x);
  QScrollBar* horizontale = horizontalScrollBar();
  const int vue = std::max(1, viewport()->width() - 2 * kMargeGauche - kLargeurCurseur);
  if (x < horizontale->value()) horizontale->setValue(EnEntier(x - vue / 3.0));
  if (x > horizontale->value() + vue) horizontale->setValue(EnEntier(x - vue * 2 / 3.0));
}

// ---------------------------------------------------------------------------
// The list's notifications

// A change made through the list forgets the history; every change keeps
// the caret in the text. Outside a batch the view is repainted soon and the
// ranges follow: at once for the user's edits, once per turn of the event
// loop for the list's own changes (a search appends one entry at a time).
void TPaneListe::ListeModifiee(std::size_t premiereLigne) {
  curseur_ = HorsPaire(std::min(curseur_, liste_.Text().size()));
  ancre_ = HorsPaire(std::min(ancre_, liste_.Text().size()));
  barresPerimees_ = true;
  if (!editionPropre_) {
    AbandonneHistorique();
    premiereModifiee_ = std::min(premiereModifiee_, premiereLigne);
  }
  if (liste_.InBatchUpdate()) {
    modifieDansLot_ = true;
    return;
  }
  if (editionPropre_) {
    RafraichitBarres();
  } else if (!rafraichissementPrevu_) {
    rafraichissementPrevu_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          rafraichissementPrevu_ = false;
          RafraichitBarres();
        },
        Qt::QueuedConnection);
  }
  if (premiereLigne <= PremiereLigne() + static_cast<std::size_t>(LignesPleines())) {
    viewport()->update();
  }
}

// The outermost batch end shows what the batch changed, in one paint at
// once; a batch that changed nothing has nothing new to show.
void TPaneListe::MiseAJourTerminee() {
  if (!modifieDansLot_) return;
  modifieDansLot_ = false;
  RafraichitBarres();
  viewport()->repaint();
}

// Brings stale ranges up to date; the width is estimated again when the
// list itself changed.
void TPaneListe::RafraichitBarres() {
  const bool estimation = premiereModifiee_ != static_cast<std::size_t>(-1);
  if (!barresPerimees_ && !estimation) return;
  if (estimation) EstimeLargeur(premiereModifiee_);
  premiereModifiee_ = static_cast<std::size_t>(-1);
  MetAJourBarres();
}

// ---------------------------------------------------------------------------
// Widget events

void TPaneListe::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  MetAJourBarres();
}

void TPaneListe::RelanceClignotement() {
  curseurAllume_ = true;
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
      if (static_cast<QTimerEvent*>(event)->timerId() == clignotement_.timerId()) {
        curseurAllume_ = !curseurAllume_;
        viewport()->update(RectangleCurseur());
        return true;
      }
      break;
    case QEvent::FontChange:
      MetAJourMetriques();
      EstimeLargeur(0);
      MetAJourBarres();
      viewport()->update();
      break;
    default:
      break;
  }
  return QAbstractScrollArea::event(event);
}
