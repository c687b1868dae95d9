// The list pane: typing, moves, selection, clipboard, undo, the list's
// notifications and the scroll bars, on a real shown widget.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>
#include <string>
#include <vector>

#include "Cp1252.h"
#include "EditeurListe.h"
#include "MaisonTemporaire.h"
#include "app/PaneListe.h"

using vorsil::qt::TPaneListe;

namespace {

// Copies the list's bytes by explicit size, so a zero byte would not cut the result short and the
// copy stays valid after later edits.
QByteArray Octets(const TPaneListe& pane) {
  const std::string& texte = pane.Liste().Text();
  return QByteArray(texte.data(), static_cast<qsizetype>(texte.size()));
}

// Goes through the list's own load, which puts the caret back at 0 with nothing selected, so tests
// place the caret after calling this, not before. Callers write line ends as CR LF themselves.
void Remplit(TPaneListe& pane, const QByteArray& texte) {
  pane.Liste().RemplaceTexte(texte.toStdString());
}

// Presses each key of `touches` in turn.
void Presse(TPaneListe& pane, const QKeySequence& touches) {
  // An empty sequence has a count of 0 and presses nothing, which lets a table row carry only
  // typed text. A sequence holds at most four key combinations.
  for (int i = 0; i < touches.count(); ++i) {
    QTest::keyClick(&pane, touches[i].key(), touches[i].keyboardModifiers());
  }
}

// Types `texte` as one key press carrying it, as a keyboard layout does.
void TapeEnUnAppui(TPaneListe& pane, const QString& texte) {
  // Key_unknown keeps the press from matching a key command, so only the text it carries can act.
  // That text may hold several characters, or a surrogate pair.
  QKeyEvent appui(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, texte);
  QApplication::sendEvent(&pane, &appui);
  QKeyEvent relache(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, texte);
  QApplication::sendEvent(&pane, &relache);
}

// Measures with the no-shaping style and rounds up, so a font height of 12.3 gives 13. The mouse
// and drawing tests need this to equal the height the pane draws with; otherwise their points and
// bands fall on the wrong lines.
int HauteurLigne(const TPaneListe& pane) {
  QFont police = pane.font();
  police.setStyleStrategy(QFont::PreferNoShaping);
  return static_cast<int>(std::ceil(QFontMetricsF(police).height()));
}

// The middle of display line `ligne` (counted from the top of the view).
int MilieuLigne(const TPaneListe& pane, int ligne) {
  return 1 + ligne * HauteurLigne(pane) + HauteurLigne(pane) / 2;
}

// The number makes each entry distinct, so a test can tell which entry stands on a line.
std::string Entree(int i) {
  return "Unit Windows.pas; function Entree" + std::to_string(i) +
         "(hWnd: HWND): BOOL; stdcall; external user32;";
}

}  // namespace

// Qt Test calls init() and cleanup() around each test function and around each row of a _data
// table, so every case starts with a new window and an empty pane and no undo history passes from
// one to the next.
class TestPaneListe : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void edition_data();
  void edition();
  void touchesDuTableau_data();
  void touchesDuTableau();
  void saisieParMethodeDeSaisie();
  void deplacements_data();
  void deplacements();
  void tabulationPasseLeFocus();
  void pressePapiers_data();
  void pressePapiers();
  void collageHorsTable();
  void chargementRevientAuDebut();
  void lotRedessineUneFois();
  void lotSansChangementNeRedessinePas();
  void ajoutsHorsLotCoalescent();
  void barresSelonBesoin_data();
  void barresSelonBesoin();
  void curseurRendVisible();
  void souris();
  void menuContextuel();
  void dessin();
  void caracteresDeMot();

 private:
  // Owns the window and, through Qt's parent links, the pane, the button and the layout. The two
  // pointers below are only views into it.
  std::unique_ptr<QWidget> fenetre_;
  TPaneListe* pane_ = nullptr;
  // Second stop for the Tab key, and the place where the paint-counting tests park the focus.
  QPushButton* suivant_ = nullptr;
};

void TestPaneListe::init() {
  fenetre_ = std::make_unique<QWidget>();
  auto* disposition = new QVBoxLayout(fenetre_.get());
  // The pane is created before the button because Qt's Tab order follows creation order, and
  // tabulationPasseLeFocus() expects Tab to go from the pane to the button.
  pane_ = new TPaneListe(fenetre_.get());
  suivant_ = new QPushButton(QStringLiteral("Suivant"), fenetre_.get());
  disposition->addWidget(pane_);
  disposition->addWidget(suivant_);
  QFont police = fenetre_->font();
  // A size in pixels keeps the text size independent of the screen's resolution. It is set on the
  // window, from which the pane inherits it.
  police.setPixelSize(11);
  fenetre_->setFont(police);
  fenetre_->resize(320, 240);
  fenetre_->show();
  // Painting, scroll bar visibility and focus mean nothing until the window is on screen, so each
  // test waits for that first.
  QVERIFY(QTest::qWaitForWindowExposed(fenetre_.get()));
  fenetre_->activateWindow();
  pane_->setFocus();
  // Lets the pending focus and layout events run before the test body starts.
  QCoreApplication::processEvents();
}

// Destroying the window destroys its children too, so the pane's pointer is cleared and does not
// dangle until the next init().
void TestPaneListe::cleanup() {
  fenetre_.reset();
  pane_ = nullptr;
}

// Each edit, then undo back to the start and redo to the edit's result.
void TestPaneListe::edition_data() {
  // Anchor and caret are byte offsets into the text, and equal values mean no selection. The
  // expected texts are spelled as QByteArray because Qt Test stores a bare string literal as a
  // QString, which suits only the typed text column.
  QTest::addColumn<QByteArray>("avant");
  QTest::addColumn<int>("ancre");
  QTest::addColumn<int>("curseur");
  QTest::addColumn<QKeySequence>("touches");
  QTest::addColumn<QString>("tape");
  QTest::addColumn<QByteArray>("apres");
  QTest::addColumn<int>("curseurApres");

  const QKeySequence aucune;
  QTest::newRow("typing") << QByteArray("ad") << 1 << 1 << aucune << "bc" << QByteArray("abcd")
                          << 3;
  // Each character becomes one Windows-1252 byte, é as E9 and € as 80, so the caret ends at 2
  // although the UTF-8 source takes five bytes.
  QTest::newRow("accented typing")
      << QByteArray("") << 0 << 0 << aucune << QString::fromUtf8("\xC3\xA9\xE2\x82\xAC")
      << QByteArray("\xE9\x80") << 2;
  QTest::newRow("character outside the table")
      << QByteArray("ab") << 1 << 1 << aucune << QString::fromUtf8("\xCE\xA9") << QByteArray("a?b")
      << 2;
  // The emoji is two UTF-16 units in the QString but must give a single "?", hence the caret at 1
  // and not 2.
  QTest::newRow("character outside the basic plane")
      << QByteArray("") << 0 << 0 << aucune << QString::fromUtf8("\xF0\x9F\x98\x80")
      << QByteArray("?") << 1;
  QTest::newRow("typing over a selection")
      << QByteArray("abcd") << 1 << 3 << aucune << "X" << QByteArray("aXd") << 2;
  QTest::newRow("enter") << QByteArray("abcd") << 2 << 2 << QKeySequence(Qt::Key_Return)
                         << QString() << QByteArray("ab\r\ncd") << 4;
  // The selected "bc" goes first, leaving the caret at 1, then CR LF adds two bytes: 1 + 2 = 3.
  QTest::newRow("enter over a selection")
      << QByteArray("abcd") << 1 << 3 << QKeySequence(Qt::Key_Enter) << QString()
      << QByteArray("a\r\nd") << 3;
  // The caret at 4 stands just after the LF. One key press removes both bytes of the line end, so
  // it lands on 2 and no lone CR is left.
  QTest::newRow("backspace over a line end")
      << QByteArray("ab\r\ncd") << 4 << 4 << QKeySequence(Qt::Key_Backspace) << QString()
      << QByteArray("abcd") << 2;
  QTest::newRow("delete over a line end")
      << QByteArray("ab\r\ncd") << 2 << 2 << QKeySequence(Qt::Key_Delete) << QString()
      << QByteArray("abcd") << 2;
  QTest::newRow("backspace over a byte")
      << QByteArray("a\xE9z") << 2 << 2 << QKeySequence(Qt::Key_Backspace) << QString()
      << QByteArray("az") << 1;
  // Offsets 1 to 5 cover "b", CR, LF and "c", so the first two lines join as "ad" and the third is
  // untouched.
  QTest::newRow("delete of a selection over two lines")
      << QByteArray("ab\r\ncd\r\nef") << 1 << 5 << QKeySequence(Qt::Key_Delete) << QString()
      << QByteArray("ad\r\nef") << 1;
  // Only "bar" goes, from 7 back to 4; the space before it stays.
  QTest::newRow("backspace of a word")
      << QByteArray("foo bar") << 7 << 7 << QKeySequence(Qt::CTRL | Qt::Key_Backspace) << QString()
      << QByteArray("foo ") << 4;
  QTest::newRow("cut") << QByteArray("ab\r\ncd") << 1 << 5 << QKeySequence(QKeySequence::Cut)
                       << QString() << QByteArray("ad") << 1;
}

void TestPaneListe::edition() {
  QFETCH(QByteArray, avant);
  QFETCH(int, ancre);
  QFETCH(int, curseur);
  QFETCH(QKeySequence, touches);
  QFETCH(QString, tape);
  QFETCH(QByteArray, apres);
  QFETCH(int, curseurApres);

  Remplit(*pane_, avant);
  // The first call moves anchor and caret together; the second, with true, moves the caret alone
  // and leaves the anchor behind. When both offsets are equal, nothing is selected.
  pane_->PlaceCurseur(static_cast<std::size_t>(ancre));
  pane_->PlaceCurseur(static_cast<std::size_t>(curseur), true);
  Presse(*pane_, touches);
  if (!tape.isEmpty()) TapeEnUnAppui(*pane_, tape);
  QCOMPARE(Octets(*pane_), apres);
  QCOMPARE(pane_->Curseur(), static_cast<std::size_t>(curseurApres));
  // An edit must leave no selection, whatever was selected before it.
  QCOMPARE(pane_->Ancre(), pane_->Curseur());

  // One undo must bring back the whole starting text, so each row's edit counts as a single step,
  // including text typed over a selection.
  Presse(*pane_, QKeySequence(QKeySequence::Undo));
  QCOMPARE(Octets(*pane_), avant);
  // The text set by Remplit must survive this, which shows that a load is not itself an undo step.
  // The redo below must still work after this idle undo.
  Presse(*pane_, QKeySequence(QKeySequence::Undo));  // nothing more to undo
  QCOMPARE(Octets(*pane_), avant);
  Presse(*pane_, QKeySequence(QKeySequence::Redo));
  QCOMPARE(Octets(*pane_), apres);
}

// Text committed by an input method arrives without a key press but gets the same conversion as
// typed text: é becomes E9, the Greek letter outside the table becomes "?", and z stays, three
// bytes in all.
void TestPaneListe::saisieParMethodeDeSaisie() {
  QInputMethodEvent saisie;
  saisie.setCommitString(QString::fromUtf8("\xC3\xA9\xCE\xA9z"));
  QApplication::sendEvent(pane_, &saisie);
  QCOMPARE(Octets(*pane_), QByteArray("\xE9?z"));
  QCOMPARE(pane_->Curseur(), std::size_t{3});
}

// Lines: "abcdef" (0-6), "g" (8-9), "abcdef" (11-17).
void TestPaneListe::deplacements_data() {
  QTest::addColumn<int>("depart");
  QTest::addColumn<QKeySequence>("touches");
  QTest::addColumn<int>("curseur");
  QTest::addColumn<int>("ancre");

  // Offset 7 lies between CR and LF and is no place for the caret, so a single step goes from 6 to
  // 8.
  QTest::newRow("right steps over CR LF") << 6 << QKeySequence(Qt::Key_Right) << 8 << 8;
  QTest::newRow("left steps over CR LF") << 8 << QKeySequence(Qt::Key_Left) << 6 << 6;
  QTest::newRow("left at the start") << 0 << QKeySequence(Qt::Key_Left) << 0 << 0;
  QTest::newRow("right at the end") << 17 << QKeySequence(Qt::Key_Right) << 17 << 17;
  QTest::newRow("line start") << 14 << QKeySequence(Qt::Key_Home) << 11 << 11;
  QTest::newRow("line end") << 8 << QKeySequence(Qt::Key_End) << 9 << 9;
  QTest::newRow("text start") << 14 << QKeySequence(Qt::CTRL | Qt::Key_Home) << 0 << 0;
  QTest::newRow("text end") << 3 << QKeySequence(Qt::CTRL | Qt::Key_End) << 17 << 17;
  QTest::newRow("down keeps the column")
      << 5 << QKeySequence(Qt::Key_Down, Qt::Key_Down) << 16 << 16;
  QTest::newRow("up keeps the column") << 16 << QKeySequence(Qt::Key_Up, Qt::Key_Up) << 5 << 5;
  QTest::newRow("down onto a short line") << 5 << QKeySequence(Qt::Key_Down) << 9 << 9;
  QTest::newRow("up on the first line") << 3 << QKeySequence(Qt::Key_Up) << 3 << 3;
  // The first press goes to 6, the second over CR LF to 8, while the anchor stays at 5.
  QTest::newRow("shift right extends")
      << 5 << QKeySequence(Qt::SHIFT | Qt::Key_Right, Qt::SHIFT | Qt::Key_Right) << 8 << 5;
  QTest::newRow("shift end extends") << 11 << QKeySequence(Qt::SHIFT | Qt::Key_End) << 17 << 11;
  // Shift+Down from column 2 is cut to the end of "g", selecting 2 to 9. Left then goes to the
  // start of the selection, 2, and not one step back from the caret, which would be 8.
  QTest::newRow("shift down then left folds the selection")
      << 2 << QKeySequence(Qt::SHIFT | Qt::Key_Down, QKeyCombination(Qt::Key_Left)) << 2 << 2;
  // The same selection, 2 to 9. Right goes to its end and not one step further, which would be 11.
  QTest::newRow("selection then right goes to its end")
      << 2 << QKeySequence(Qt::SHIFT | Qt::Key_Down, QKeyCombination(Qt::Key_Right)) << 9 << 9;
  QTest::newRow("select all") << 8 << QKeySequence(QKeySequence::SelectAll) << 17 << 0;
  // The word move stops at the end of the line, 6, and does not run on to the next line's start at
  // 8.
  QTest::newRow("next word") << 0 << QKeySequence(Qt::CTRL | Qt::Key_Right) << 6 << 6;
  QTest::newRow("previous word steps over CR LF")
      << 8 << QKeySequence(Qt::CTRL | Qt::Key_Left) << 6 << 6;
}

void TestPaneListe::deplacements() {
  QFETCH(int, depart);
  QFETCH(QKeySequence, touches);
  QFETCH(int, curseur);
  QFETCH(int, ancre);

  Remplit(*pane_, "abcdef\r\ng\r\nabcdef");
  pane_->PlaceCurseur(static_cast<std::size_t>(depart));
  Presse(*pane_, touches);
  // Rows where caret and anchor are equal also check that nothing is left selected. The text is
  // compared last because a move must never edit it.
  QCOMPARE(pane_->Curseur(), static_cast<std::size_t>(curseur));
  QCOMPARE(pane_->Ancre(), static_cast<std::size_t>(ancre));
  QCOMPARE(Octets(*pane_), QByteArray("abcdef\r\ng\r\nabcdef"));
}

void TestPaneListe::tabulationPasseLeFocus() {
  Remplit(*pane_, "ab");
  // A widget has the keyboard focus only while its window is active, so the test waits for
  // activation before asking for it.
  QVERIFY(QTest::qWaitForWindowActive(fenetre_.get()));
  pane_->setFocus();
  QTRY_VERIFY(pane_->hasFocus());
  // Keys go to whichever widget holds the focus, as real ones do, so the second press below starts
  // from the button.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QVERIFY(suivant_->hasFocus());
  // Tab must leave the text alone and insert no tab character.
  QCOMPARE(Octets(*pane_), QByteArray("ab"));
  // Qt reports Shift+Tab as Key_Backtab with the Shift modifier.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  QVERIFY(pane_->hasFocus());
}

// Copy gives the bytes as characters; pasting that text back over an
// empty list gives the same bytes.
void TestPaneListe::pressePapiers_data() {
  QTest::addColumn<QByteArray>("octets");
  QTest::addColumn<QString>("texte");

  QTest::newRow("accents") << QByteArray("caf\xE9 \xE0 l'\xE9t\xE9")
                           << QString::fromUtf8("caf\xC3\xA9 \xC3\xA0 l'\xC3\xA9t\xC3\xA9");
  QTest::newRow("range 80 to 9F") << QByteArray("\x80\x8A\x9F")
                                  << QString::fromUtf8("\xE2\x82\xAC\xC5\xA0\xC5\xB8");
  // Windows-1252 gives these five bytes no character. They travel as the control characters of the
  // same value and must come back unchanged instead of turning into "?".
  QTest::newRow("undefined bytes")
      << QByteArray("\x81\x8D\x8F\x90\x9D")
      << QString(QChar(0x81)) + QChar(0x8D) + QChar(0x8F) + QChar(0x90) + QChar(0x9D);
  // Each CR LF is copied as a single "\n" and becomes CR LF again when pasted.
  QTest::newRow("line ends") << QByteArray("a\r\n\r\nb\r\n") << QStringLiteral("a\n\nb\n");
}

void TestPaneListe::pressePapiers() {
  QFETCH(QByteArray, octets);
  QFETCH(QString, texte);

  Remplit(*pane_, octets);
  Presse(*pane_, QKeySequence(QKeySequence::SelectAll));
  Presse(*pane_, QKeySequence(QKeySequence::Copy));
  QCOMPARE(QGuiApplication::clipboard()->text(), texte);
  QCOMPARE(Octets(*pane_), octets);

  // Empties the list so that what follows can only come from the clipboard.
  pane_->Liste().Clear();
  Presse(*pane_, QKeySequence(QKeySequence::Paste));
  QCOMPARE(Octets(*pane_), octets);
  QCOMPARE(pane_->Curseur(), static_cast<std::size_t>(octets.size()));
}

// The Qt keys the pane turns into those of the keyboard table, whatever
// the platform's own bindings: over "foo bar" with "foo" selected and "XY"
// on the clipboard.
void TestPaneListe::touchesDuTableau_data() {
  QTest::addColumn<QKeySequence>("touches");
  QTest::addColumn<QByteArray>("apres");
  // Ctrl+Insert puts "foo" on the clipboard in place of "XY", End drops the selection and goes to
  // 7, and Shift+Insert adds "foo" there.
  QTest::newRow("ctrl insert copies and shift insert pastes")
      << QKeySequence(Qt::CTRL | Qt::Key_Insert, QKeyCombination(Qt::Key_End),
                      Qt::SHIFT | Qt::Key_Insert)
      << QByteArray("foo barfoo");
  QTest::newRow("ctrl shift insert pastes")
      << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Insert) << QByteArray("XY bar");
  QTest::newRow("f18 pastes") << QKeySequence(Qt::Key_F18) << QByteArray("XY bar");
  QTest::newRow("ctrl d deletes") << QKeySequence(Qt::CTRL | Qt::Key_D) << QByteArray(" bar");
  // The Backspace shows where the caret went: from the line's end it removes the "r". Had the
  // first key done nothing, it would have removed the selected "foo" and left " bar".
  QTest::newRow("ctrl e goes to the line's end")
      << QKeySequence(Qt::CTRL | Qt::Key_E, QKeyCombination(Qt::Key_Backspace))
      << QByteArray("foo ba");
  QTest::newRow("alt backspace undoes")
      << QKeySequence(QKeyCombination(Qt::Key_Delete), Qt::ALT | Qt::Key_Backspace)
      << QByteArray("foo bar");
  QTest::newRow("ctrl y redoes") << QKeySequence(QKeyCombination(Qt::Key_Delete),
                                                 Qt::CTRL | Qt::Key_Z, Qt::CTRL | Qt::Key_Y)
                                 << QByteArray(" bar");
  // Delete shows that the selection survived. Had Right acted, the caret would stand at 3 with
  // nothing selected, and Delete would give "foobar".
  QTest::newRow("a key held with meta does nothing")
      << QKeySequence(Qt::META | Qt::Key_Right, QKeyCombination(Qt::Key_Delete))
      << QByteArray(" bar");
}

void TestPaneListe::touchesDuTableau() {
  QFETCH(QKeySequence, touches);
  QFETCH(QByteArray, apres);
  Remplit(*pane_, "foo bar");
  pane_->PlaceCurseur(0);
  pane_->PlaceCurseur(3, true);
  QGuiApplication::clipboard()->setText(QStringLiteral("XY"));
  Presse(*pane_, touches);
  QCOMPARE(Octets(*pane_), apres);
}

void TestPaneListe::collageHorsTable() {
  Remplit(*pane_, "[]");
  pane_->PlaceCurseur(1);
  // The clipboard text mixes a lone CR and a lone LF. Both must become CR LF, so the list never
  // holds half a line end.
  QGuiApplication::clipboard()->setText(QString::fromUtf8("\xCE\xA9\r\xE2\x82\xAC\nx"));
  pane_->paste();
  QCOMPARE(Octets(*pane_), QByteArray("[?\r\n\x80\r\nx]"));
}

// After Ctrl+A at the end of a long list, a load puts the caret at the
// start with nothing selected and shows the first line: the next key typed
// does not replace the new list.
void TestPaneListe::chargementRevientAuDebut() {
  std::string texte;
  for (int i = 0; i < 300; ++i) texte.append(Entree(i)).append(200, 'w').append("\r\n");
  texte.resize(texte.size() - 2);  // the caret at the end stands after a long line
  Remplit(*pane_, QByteArray::fromStdString(texte));
  QCoreApplication::processEvents();
  // Select all puts the caret at the end of the text, which must scroll both bars away from 0.
  // Without these two checks, the zeros expected after the reload would prove nothing.
  Presse(*pane_, QKeySequence(QKeySequence::SelectAll));
  QVERIFY(pane_->verticalScrollBar()->value() > 0);
  QVERIFY(pane_->horizontalScrollBar()->value() > 0);

  Remplit(*pane_, QByteArray::fromStdString(texte));
  QCoreApplication::processEvents();
  QCOMPARE(pane_->Curseur(), std::size_t{0});
  QCOMPARE(pane_->Ancre(), std::size_t{0});
  QCOMPARE(pane_->verticalScrollBar()->value(), 0);
  QCOMPARE(pane_->horizontalScrollBar()->value(), 0);
  TapeEnUnAppui(*pane_, QStringLiteral("x"));
  // If the selection had outlived the load, this key would have replaced everything and the count
  // would be 1.
  QCOMPARE(pane_->Liste().Count(), std::size_t{300});
  std::string premiere(1, 'x');
  premiere.append(Entree(0)).append(200, 'w');
  QCOMPARE(pane_->Liste().Ligne(0), premiere);
}

// No paint while a batch is open, even with the event loop running; the
// outermost end paints once, at once.
void TestPaneListe::lotRedessineUneFois() {
  suivant_->setFocus();  // no caret blinking in the count
  QCoreApplication::processEvents();
  // Taken once pending events have run, so paints left over from showing the window are not
  // counted.
  const int avant = pane_->NombreDessins();
  TPaneListe& pane = *pane_;
  pane.Liste().BeginUpdate();
  pane.Liste().BeginUpdate();
  for (int i = 0; i < 500; ++i) pane.Liste().Append(Entree(i));
  QCoreApplication::processEvents();
  // Closes only the inner batch, so even a run of the event loop must bring no paint.
  pane.Liste().EndUpdate();
  QCoreApplication::processEvents();
  QCOMPARE(pane.NombreDessins(), avant);
  // The scroll bar waits for the outer end as well, although 500 lines are already in the list.
  QVERIFY(!pane.verticalScrollBar()->isVisible());
  pane.Liste().EndUpdate();
  // Compared before the event loop runs again: the paint happens inside EndUpdate itself. The
  // check after processEvents then shows that no second paint was queued.
  QCOMPARE(pane.NombreDessins(), avant + 1);
  QVERIFY(pane.verticalScrollBar()->isVisible());
  QCoreApplication::processEvents();
  QCOMPARE(pane.NombreDessins(), avant + 1);
  QCOMPARE(pane.Liste().Count(), std::size_t{500});
}

// A batch that changed nothing (a source file without declarations) has
// nothing new to show; the next batch that changes the text paints once.
void TestPaneListe::lotSansChangementNeRedessinePas() {
  suivant_->setFocus();
  // This append is outside a batch, so its paint comes later. The event loop must run before the
  // count is read, or that paint would be charged to the empty batches.
  pane_->Liste().Append(Entree(0));
  QCoreApplication::processEvents();
  const int avant = pane_->NombreDessins();
  for (int i = 0; i < 3; ++i) {
    pane_->Liste().BeginUpdate();
    pane_->Liste().EndUpdate();
  }
  QCoreApplication::processEvents();
  QCOMPARE(pane_->NombreDessins(), avant);
  pane_->Liste().BeginUpdate();
  pane_->Liste().Append(Entree(1));
  pane_->Liste().EndUpdate();
  QCOMPARE(pane_->NombreDessins(), avant + 1);
}

void TestPaneListe::ajoutsHorsLotCoalescent() {
  suivant_->setFocus();
  QCoreApplication::processEvents();
  const int avant = pane_->NombreDessins();
  for (int i = 0; i < 1000; ++i) pane_->Liste().Append(Entree(i));
  // Outside a batch, an append only asks for a paint, and none can happen before the event loop
  // runs. The thousand requests then merge into one.
  QCOMPARE(pane_->NombreDessins(), avant);
  QTRY_COMPARE(pane_->NombreDessins(), avant + 1);
  QCoreApplication::processEvents();
  QCOMPARE(pane_->NombreDessins(), avant + 1);
  QVERIFY(pane_->verticalScrollBar()->isVisible());
  // In lines, the bar's maximum plus one page is the height of the whole content: 1000 entries and
  // the empty line after the last line end.
  QCOMPARE(pane_->verticalScrollBar()->maximum() + pane_->verticalScrollBar()->pageStep(), 1001);
}

void TestPaneListe::barresSelonBesoin_data() {
  QTest::addColumn<int>("lignes");
  QTest::addColumn<int>("longueur");
  QTest::addColumn<bool>("verticale");
  QTest::addColumn<bool>("horizontale");

  QTest::newRow("empty") << 0 << 0 << false << false;
  QTest::newRow("a few short lines") << 5 << 10 << false << false;
  QTest::newRow("many lines") << 200 << 10 << true << false;
  QTest::newRow("one long line") << 1 << 400 << false << true;
  QTest::newRow("both") << 200 << 400 << true << true;
}

// The bars follow the content, and a clear hides them again, even one
// that comes right after a paint.
void TestPaneListe::barresSelonBesoin() {
  QFETCH(int, lignes);
  QFETCH(int, longueur);
  QFETCH(bool, verticale);
  QFETCH(bool, horizontale);

  for (int i = 0; i < lignes; ++i) pane_->Liste().Append(std::string(longueur, 'm'));
  QCoreApplication::processEvents();
  // The bars are read only after the event loop has run, since appends made outside a batch update
  // them late.
  QCOMPARE(pane_->verticalScrollBar()->isVisible(), verticale);
  QCOMPARE(pane_->horizontalScrollBar()->isVisible(), horizontale);
  pane_->viewport()->repaint();  // may find lines wider than estimated
  pane_->Liste().BeginUpdate();
  pane_->Liste().Clear();
  pane_->Liste().EndUpdate();
  QCoreApplication::processEvents();
  QVERIFY(!pane_->verticalScrollBar()->isVisible());
  QVERIFY(!pane_->horizontalScrollBar()->isVisible());
}

// Keyboard moves scroll the caret into view, in both directions.
void TestPaneListe::curseurRendVisible() {
  for (int i = 0; i < 300; ++i) pane_->Liste().Append(Entree(i));
  // The only line too wide for the view. The caret must reach its end for the horizontal bar to
  // move.
  pane_->Liste().Append(std::string(300, 'w'));
  QCoreApplication::processEvents();
  QScrollBar* verticale = pane_->verticalScrollBar();
  QScrollBar* horizontale = pane_->horizontalScrollBar();
  QCOMPARE(verticale->value(), 0);

  Presse(*pane_, QKeySequence(Qt::CTRL | Qt::Key_End));
  // The end of the text is the empty line after the last entry, so the view goes fully down but
  // stays at the left edge. Up then End reaches the end of the wide line.
  QCOMPARE(verticale->value(), verticale->maximum());
  QCOMPARE(horizontale->value(), 0);
  Presse(*pane_, QKeySequence(Qt::Key_Up, Qt::Key_End));
  QVERIFY(horizontale->value() > 0);

  Presse(*pane_, QKeySequence(Qt::CTRL | Qt::Key_Home));
  QCOMPARE(verticale->value(), 0);
  QCOMPARE(horizontale->value(), 0);

  Presse(*pane_, QKeySequence(Qt::Key_PageDown, Qt::Key_PageDown));
  const int ligne = static_cast<int>(pane_->Liste().LigneDe(pane_->Curseur()));
  QCOMPARE(ligne, 2 * verticale->pageStep());
  // The visible lines run from the bar's value up to, but not including, that value plus one page.
  QVERIFY(ligne >= verticale->value() && ligne < verticale->value() + verticale->pageStep());
  Presse(*pane_, QKeySequence(Qt::Key_PageUp));
  QCOMPARE(static_cast<int>(pane_->Liste().LigneDe(pane_->Curseur())), verticale->pageStep());
}

void TestPaneListe::souris() {
  Remplit(*pane_, "Windows.pas; external\r\nsecond\r\ntrois");
  QWidget* vue = pane_->viewport();
  // Near the right edge, past the end of each line, so a click there must put the caret at the
  // line's end.
  const int loin = vue->width() - 2;

  QTest::mouseClick(vue, Qt::LeftButton, Qt::NoModifier, QPoint(loin, MilieuLigne(*pane_, 1)));
  // The first line takes 21 bytes and its CR LF two, so "second" runs from 23 to 29.
  QCOMPARE(pane_->Curseur(), std::size_t{29});
  QVERIFY(pane_->hasFocus());

  // The anchor stays at 29, where the plain click left it, and the caret goes to 0, so this
  // selection is made backwards.
  QTest::mouseClick(vue, Qt::LeftButton, Qt::ShiftModifier, QPoint(0, MilieuLigne(*pane_, 0)));
  QCOMPARE(pane_->Selection(), std::string("Windows.pas; external\r\nsecond"));

  QTest::mousePress(vue, Qt::LeftButton, Qt::NoModifier, QPoint(0, MilieuLigne(*pane_, 1)));
  QTest::mouseMove(vue, QPoint(loin, MilieuLigne(*pane_, 8)));
  QTest::mouseRelease(vue, Qt::LeftButton, Qt::NoModifier, QPoint(loin, MilieuLigne(*pane_, 8)));
  QCOMPARE(pane_->Selection(), std::string("second\r\ntrois"));

  // The point falls inside "Windows", and the word stops at the full stop.
  QTest::mouseDClick(vue, Qt::LeftButton, Qt::NoModifier, QPoint(6, MilieuLigne(*pane_, 0)));
  QCOMPARE(pane_->Selection(), std::string("Windows"));
}

// The menu offers the edit commands, each enabled only when it can act;
// its commands act on the pane.
void TestPaneListe::menuContextuel() {
  Remplit(*pane_, "abcd");
  pane_->PlaceCurseur(1);
  pane_->PlaceCurseur(3, true);
  QGuiApplication::clipboard()->setText(QStringLiteral("x"));
  QStringList entrees;
  // Sending the request returns only after the menu has closed, so the function that reads and
  // closes it must be queued beforehand. It runs while the menu is open.
  QTimer::singleShot(0, this, [&entrees] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // With no menu, the list stays empty and the comparison below fails, instead of a null pointer
    // being used.
    if (menu == nullptr) return;
    for (QAction* action : menu->actions()) {
      if (action->isSeparator()) continue;
      // The state is noted before the command is triggered, so "Supprimer" is recorded as it was
      // while "bc" was still selected.
      entrees << action->text() + (action->isEnabled() ? "+" : "-");
      if (action->text() == QStringLiteral("Supprimer")) action->trigger();
    }
    menu->close();
  });
  const QPoint point(5, 5);
  QContextMenuEvent demande(QContextMenuEvent::Mouse, point, pane_->viewport()->mapToGlobal(point));
  QApplication::sendEvent(pane_->viewport(), &demande);
  // Undo is off because the text was only loaded. Cut, copy and delete have a selection to act on,
  // and paste has text on the clipboard.
  const QStringList attendues = {"Annuler-",   "Couper+",
                                 "Copier+",    "Coller+",
                                 "Supprimer+", QString::fromLatin1("S\xE9lectionner tout+")};
  QCOMPARE(entrees, attendues);
  QCOMPARE(Octets(*pane_), QByteArray("ad"));
}

// The text shows on its own line band, the rest stays blank; a selection
// shows in the highlight colour.
void TestPaneListe::dessin() {
  Remplit(*pane_, "MMMMMMMM\r\n\r\nWWWW");
  const QColor fond = pane_->viewport()->palette().color(QPalette::Base);
  const int h = HauteurLigne(*pane_);
  auto encre = [&](int ligne, QColor couleur, bool egale) {
    const QImage image = pane_->viewport()->grab().toImage();
    for (int y = 1 + ligne * h; y < 1 + (ligne + 1) * h; ++y) {
      for (int x = 0; x < 60; ++x) {
        if ((image.pixelColor(x, y) == couleur) == egale) return true;
      }
    }
    return false;
  };
  QVERIFY(encre(0, fond, false));
  QVERIFY(!encre(1, fond, false));
  QVERIFY(encre(2, fond, false));
  pane_->verticalScrollBar()->setValue(2);
  pane_->Liste().Append("x");  // lets the range reach line 2
  pane_->verticalScrollBar()->setValue(2);
  QVERIFY(!encre(1, fond, false));
  pane_->verticalScrollBar()->setValue(0);
  const QColor surlignage = pane_->viewport()->palette().color(QPalette::Highlight);
  // Must hold before the selection is made, or finding the highlight colour afterwards would prove
  // nothing.
  QVERIFY(!encre(0, surlignage, true));
  pane_->selectAll();
  QVERIFY(encre(0, surlignage, true));
  QVERIFY(encre(1, surlignage, true));
}

// The editor's word characters are Qt's letters and digits, and "_".
void TestPaneListe::caracteresDeMot() {
  // Goes through all 256 byte values, since the editor classes raw bytes while Qt classes
  // characters. For instance E9, é, is part of a word in both, and 80, €, in neither. A mismatch
  // stops the test and prints the byte in hexadecimal.
  for (int octet = 0; octet < 256; ++octet) {
    const QChar c = QChar(
        static_cast<char16_t>(vorsil::cp1252::VersUnicode(static_cast<unsigned char>(octet))));
    QVERIFY2(vorsil::TEditeurListe::EstCaractereDeMot(static_cast<unsigned char>(octet)) ==
                 (c.isLetterOrNumber() || c == QLatin1Char('_')),
             qPrintable(QString::number(octet, 16)));
  }
}

VORSIL_TEST_FENETRE_MAIN(TestPaneListe)
#include "tst_paneliste.moc"
