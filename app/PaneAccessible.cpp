/*
 * Lets assistive tools read, select and edit the list pane as one multi-line text. They count in
 * UTF-16 units while the editor counts in bytes, so offsets go out through UniteDe and come in
 * through Borne, then OctetDe. The methods build a TLectureAccessible over the current list when
 * they need one and keep no offsets between calls. Edits first select a range or place the caret,
 * then act through the editor.
 */
#include "app/PaneAccessible.h"

#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "LectureAccessible.h"
#include "TexteQt.h"
#include "app/PaneListe.h"

namespace vorsil::qt {

namespace {

using vorsil::TLectureAccessible;

// The cast holds because QChar and char16_t have the same size; QString copies the units, so
// `texte` may be a temporary.
QString EnQString(const std::u16string& texte) {
  return QString(reinterpret_cast<const QChar*>(texte.data()),
                 static_cast<qsizetype>(texte.size()));
}

// A unit offset from Qt (negative: the start) within the text.
std::size_t Borne(int position, std::size_t nombre) {
  // The negative case is dealt with before the cast, which would turn -1 into a huge number and so
  // into the end of the text. With 12 units, -1 gives 0 and 50 gives 12.
  return std::min(static_cast<std::size_t>(std::max(0, position)), nombre);
}

// The range of the word or sentence that holds `local` in `ligne`.
void RangeDansLigne(QTextBoundaryFinder::BoundaryType type, const QString& ligne, int local,
                    int& debut, int& fin) {
  // In "one two" the word boundaries are 0, 3, 4 and 7. From 5 the range is 4 to 7; from 4,
  // already a boundary, the start stays, where a step back would give 3. The position is set again
  // because the step back moved it. A result of -1 means no boundary was found, and the line's own
  // end is used.
  QTextBoundaryFinder bornes(type, ligne);
  bornes.setPosition(local);
  debut = bornes.isAtBoundary() ? local : static_cast<int>(bornes.toPreviousBoundary());
  bornes.setPosition(local);
  fin = static_cast<int>(bornes.toNextBoundary());
  if (debut < 0) debut = 0;
  if (fin < 0) fin = static_cast<int>(ligne.size());
}

}  // namespace

TPaneAccessible::TPaneAccessible(TPaneListe* pane)
    : QAccessibleWidget(pane, QAccessible::EditableText) {}

// A null result for other objects lets Qt go on to its other factories.
QAccessibleInterface* TPaneAccessible::Fabrique(const QString&, QObject* objet) {
  if (auto* pane = qobject_cast<TPaneListe*>(objet)) return new TPaneAccessible(pane);
  return nullptr;
}

// The cast needs no check: the constructor takes nothing but a TPaneListe.
TPaneListe* TPaneAccessible::Pane() const {
  return static_cast<TPaneListe*>(widget());
}

QAccessible::State TPaneAccessible::state() const {
  QAccessible::State etat = QAccessibleWidget::state();
  etat.editable = true;
  etat.multiLine = true;
  etat.selectableText = true;
  etat.focusable = true;
  return etat;
}

// The result is a bare void*, so each cast must name the exact base: with several bases, each has
// its own address within the object.
void* TPaneAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (type == QAccessible::EditableTextInterface) {
    return static_cast<QAccessibleEditableTextInterface*>(this);
  }
  return QAccessibleWidget::interface_cast(type);
}

// ---------------------------------------------------------------------------
// Caret and selection

void TPaneAccessible::selection(int indice, int* debut, int* fin) const {
  *debut = *fin = 0;
  const TEditeurListe& editeur = Pane()->Editeur();
  // Without a selection, or for an index other than 0, both offsets stay 0.
  if (indice != 0 || !editeur.ASelection()) return;
  const TLectureAccessible lecture(editeur.Liste());
  *debut = static_cast<int>(lecture.UniteDe(editeur.DebutSelection()));
  *fin = static_cast<int>(lecture.UniteDe(editeur.FinSelection()));
}

int TPaneAccessible::selectionCount() const {
  return Pane()->Editeur().ASelection() ? 1 : 0;
}

// The first call sets the fixed end and the second extends from it, so the caret finishes at
// `fin`.
void TPaneAccessible::Selectionne(int debut, int fin) {
  TEditeurListe& editeur = Pane()->Editeur();
  const TLectureAccessible lecture(editeur.Liste());
  const std::size_t n = lecture.NombreDUnites();
  editeur.PlaceCurseur(lecture.OctetDe(Borne(debut, n)));
  editeur.PlaceCurseur(lecture.OctetDe(Borne(fin, n)), true);
}

// One selection only, as the pane has: a new one takes its place.
void TPaneAccessible::addSelection(int debut, int fin) {
  Selectionne(debut, fin);
}

void TPaneAccessible::removeSelection(int indice) {
  // Placing the caret where it already is, without extending, drops the selection and moves
  // nothing.
  if (indice == 0) Pane()->PlaceCurseur(Pane()->Curseur());
}

void TPaneAccessible::setSelection(int indice, int debut, int fin) {
  if (indice == 0) Selectionne(debut, fin);
}

int TPaneAccessible::cursorPosition() const {
  const TEditeurListe& editeur = Pane()->Editeur();
  return static_cast<int>(TLectureAccessible(editeur.Liste()).UniteDe(editeur.Curseur()));
}

void TPaneAccessible::setCursorPosition(int position) {
  const TLectureAccessible lecture(Pane()->Liste());
  Pane()->PlaceCurseur(lecture.OctetDe(Borne(position, lecture.NombreDUnites())));
}

// ---------------------------------------------------------------------------
// Text

QString TPaneAccessible::text(QAccessible::Text quoi) const {
  // Forwarded because the overload with two offsets would otherwise hide this one by name.
  return QAccessibleWidget::text(quoi);
}

QString TPaneAccessible::text(int debut, int fin) const {
  const TLectureAccessible lecture(Pane()->Liste());
  const std::size_t n = lecture.NombreDUnites();
  return EnQString(lecture.Texte(Borne(debut, n), Borne(fin, n)));
}

int TPaneAccessible::characterCount() const {
  return static_cast<int>(TLectureAccessible(Pane()->Liste()).NombreDUnites());
}

// A line's range holds its "\n"; a word's or a sentence's is found in its
// line alone, and the "\n" is a range of its own.
QString TPaneAccessible::textAtOffset(int position, QAccessible::TextBoundaryType limite,
                                      int* debut, int* fin) const {
  const TLectureAccessible lecture(Pane()->Liste());
  const std::size_t n = lecture.NombreDUnites();
  const std::size_t p = Borne(position, n);
  const std::size_t ligne = lecture.LigneDe(p);
  const std::size_t depart = lecture.DebutDeLigne(ligne);
  const std::size_t finTexte = lecture.FinDeLigne(ligne);
  // The default range is the single unit at `p`, empty at the end of the text. It serves
  // characters, and also a word or sentence asked for on a "\n".
  std::size_t de = p;
  std::size_t a = std::min(p + 1, n);
  switch (limite) {
    case QAccessible::CharBoundary:
      break;
    case QAccessible::NoBoundary:
      de = 0;
      a = n;
      break;
    case QAccessible::WordBoundary:
    case QAccessible::SentenceBoundary:
      // In "one\ntwo", offset 5 is unit 1 of the second line: its word is 0 to 3 there, so 4 to 7
      // in the text. Offset 3, the "\n", fails this test and keeps 3 to 4.
      if (p < finTexte) {
        int d = 0;
        int f = 0;
        RangeDansLigne(limite == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                           : QTextBoundaryFinder::Sentence,
                       EnQString(lecture.Ligne(ligne)), static_cast<int>(p - depart), d, f);
        de = depart + static_cast<std::size_t>(d);
        a = depart + static_cast<std::size_t>(f);
      }
      break;
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
      de = depart;
      // The last line has no "\n" after it, so its end is held to the length of the text.
      a = std::min(finTexte + 1, n);
      break;
  }
  *debut = static_cast<int>(de);
  *fin = static_cast<int>(a);
  return EnQString(lecture.Texte(de, a));
}

QString TPaneAccessible::textBeforeOffset(int position, QAccessible::TextBoundaryType limite,
                                          int* debut, int* fin) const {
  int de = 0;
  int a = 0;
  textAtOffset(position, limite, &de, &a);
  if (de <= 0) {
    *debut = *fin = 0;
    return {};
  }
  // The unit just before the current range lies in the previous one. By line in "one\ntwo", offset
  // 5 gives 4 to 7, then offset 3 gives 0 to 4.
  return textAtOffset(de - 1, limite, debut, fin);
}

QString TPaneAccessible::textAfterOffset(int position, QAccessible::TextBoundaryType limite,
                                         int* debut, int* fin) const {
  int de = 0;
  int a = 0;
  textAtOffset(position, limite, &de, &a);
  if (a >= characterCount()) {
    *debut = *fin = characterCount();
    return {};
  }
  // Ends are exclusive, so `a` is already the first unit of the next range; the test above keeps
  // it within the text.
  return textAtOffset(a, limite, debut, fin);
}

// The caret's rectangle on the screen for the caret's offset; the editor
// measures no other character.
QRect TPaneAccessible::characterRect(int position) const {
  if (position != cursorPosition()) return {};
  const TEditeurListe::TRectangle r = Pane()->Editeur().RectangleCurseur();
  if (r.Vide()) return {};
  const QWidget* vue = Pane()->viewport();
  // The editor's rectangle is relative to the viewport, hence the mapping; the width is at least
  // one pixel, since Qt takes a zero width as empty.
  return {vue->mapToGlobal(QPoint(r.x, r.y)), QSize(std::max(1, r.largeur), r.hauteur)};
}

int TPaneAccessible::offsetAtPoint(const QPoint& point) const {
  const QPoint local = Pane()->viewport()->mapFromGlobal(point);
  const TEditeurListe& editeur = Pane()->Editeur();
  return static_cast<int>(
      TLectureAccessible(editeur.Liste()).UniteDe(editeur.PositionA(local.x(), local.y())));
}

// The view follows the caret only: asking for a range moves nothing.
void TPaneAccessible::scrollToSubstring(int, int) {}

// No formatting is reported: the attributes are empty, over an empty range at `position`.
QString TPaneAccessible::attributes(int position, int* debut, int* fin) const {
  *debut = *fin = position;
  return {};
}

// ---------------------------------------------------------------------------
// Editing

void TPaneAccessible::deleteText(int debut, int fin) {
  Selectionne(debut, fin);
  Pane()->Editeur().SupprimeSelection();
}

void TPaneAccessible::insertText(int position, const QString& texte) {
  // Moving the caret first drops any selection, which typing would otherwise replace.
  setCursorPosition(position);
  Pane()->Editeur().Tape(VersOctets(texte));
}

void TPaneAccessible::replaceText(int debut, int fin, const QString& texte) {
  // The range is selected so that the typed text takes its place in one step.
  Selectionne(debut, fin);
  Pane()->Editeur().Tape(VersOctets(texte));
}

}  // namespace vorsil::qt
