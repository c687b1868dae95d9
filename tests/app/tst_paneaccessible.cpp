// What assistive technology reads of a list pane through Qt's accessibility
// interfaces: role, name and states, the text by offset and by line (CR LF
// read as one "\n", bytes above 127 through the Windows-1252 table), the
// caret and the selection read and set, and edits made through the
// interface. The events they send need a live accessibility bridge:
// scripts/accessibilite.sh hears them through AT-SPI.
#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QTest>
#include <memory>
#include <string>

#include "MaisonTemporaire.h"
#include "app/PaneListe.h"

using vorsil::qt::TPaneListe;

namespace {

// Line 0 "Unit a.pas; é" (units 0-12, its "\n" at 13), line 1 "second"
// (14-19, "\n" 20), line 2 empty ("\n" 21), line 3 "fin" (22-24).
const char kTexte[] = "Unit a.pas; \xE9\r\nsecond\r\n\r\nfin";
const QString kLu = QStringLiteral(u"Unit a.pas; \u00E9\nsecond\n\nfin");

}  // namespace

class TestPaneAccessible : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void roleNomEtEtats();
  void texte();
  void lignes_data();
  void lignes();
  void mots();
  void curseurEtSelection();
  void edition();

  void mesureQuestionSurUnMillion();

 private:
  QAccessibleTextInterface* Texte() const { return interface_->textInterface(); }

  std::unique_ptr<TPaneListe> pane_;
  QAccessibleInterface* interface_ = nullptr;
};

void TestPaneAccessible::init() {
  pane_ = std::make_unique<TPaneListe>();
  pane_->setAccessibleName(QStringLiteral("Liste des API"));
  pane_->resize(320, 240);
  pane_->show();
  QVERIFY(QTest::qWaitForWindowExposed(pane_.get()));
  pane_->Liste().RemplaceTexte(kTexte);
  interface_ = QAccessible::queryAccessibleInterface(pane_.get());
  QVERIFY(interface_ != nullptr);
  QVERIFY(Texte() != nullptr);
}

void TestPaneAccessible::cleanup() {
  pane_.reset();
}

void TestPaneAccessible::roleNomEtEtats() {
  QCOMPARE(interface_->role(), QAccessible::EditableText);
  QCOMPARE(interface_->text(QAccessible::Name), QStringLiteral("Liste des API"));
  const QAccessible::State etat = interface_->state();
  QVERIFY(etat.editable);
  QVERIFY(etat.multiLine);
  QVERIFY(etat.focusable);
  QVERIFY(!etat.readOnly);
  QVERIFY(interface_->editableTextInterface() != nullptr);
}

// The whole text, pieces across line ends, and ranges past the end.
void TestPaneAccessible::texte() {
  QCOMPARE(Texte()->characterCount(), kLu.size());
  QCOMPARE(Texte()->text(0, Texte()->characterCount()), kLu);
  QCOMPARE(Texte()->text(10, 16), kLu.mid(10, 6));
  QCOMPARE(Texte()->text(20, 100), kLu.mid(20));
  QCOMPARE(Texte()->text(-3, 2), QStringLiteral("Un"));
  QCOMPARE(Texte()->text(7, 7), QString());
}

void TestPaneAccessible::lignes_data() {
  QTest::addColumn<int>("position");
  QTest::addColumn<QString>("ligne");
  QTest::addColumn<int>("debut");
  QTest::addColumn<QString>("avant");
  QTest::addColumn<QString>("apres");
  const QString l0 = QStringLiteral(u"Unit a.pas; \u00E9\n");
  const QString l1 = QStringLiteral("second\n");
  const QString l2 = QStringLiteral("\n");
  const QString l3 = QStringLiteral("fin");
  QTest::newRow("at the start") << 0 << l0 << 0 << QString() << l1;
  QTest::newRow("on a line's own line end") << 13 << l0 << 0 << QString() << l1;
  QTest::newRow("at a line's start") << 14 << l1 << 14 << l0 << l2;
  QTest::newRow("on an empty line") << 21 << l2 << 21 << l1 << l3;
  QTest::newRow("in the last line, which has no line end") << 23 << l3 << 22 << l2 << QString();
  QTest::newRow("at the end of the text") << 25 << l3 << 22 << l2 << QString();
  QTest::newRow("past the end") << 90 << l3 << 22 << l2 << QString();
}

void TestPaneAccessible::lignes() {
  QFETCH(int, position);
  QFETCH(QString, ligne);
  QFETCH(int, debut);
  QFETCH(QString, avant);
  QFETCH(QString, apres);
  int de = -1;
  int a = -1;
  QCOMPARE(Texte()->textAtOffset(position, QAccessible::LineBoundary, &de, &a), ligne);
  QCOMPARE(de, debut);
  QCOMPARE(a, debut + ligne.size());
  QCOMPARE(Texte()->textBeforeOffset(position, QAccessible::LineBoundary, &de, &a), avant);
  QCOMPARE(Texte()->textAfterOffset(position, QAccessible::LineBoundary, &de, &a), apres);
}

void TestPaneAccessible::mots() {
  int de = -1;
  int a = -1;
  QCOMPARE(Texte()->textAtOffset(2, QAccessible::WordBoundary, &de, &a), QStringLiteral("Unit"));
  QCOMPARE(de, 0);
  QCOMPARE(a, 4);
  QCOMPARE(Texte()->textAtOffset(16, QAccessible::WordBoundary, &de, &a), QStringLiteral("second"));
  QCOMPARE(de, 14);
  QCOMPARE(Texte()->textAfterOffset(16, QAccessible::WordBoundary, &de, &a), QStringLiteral("\n"));
  QCOMPARE(Texte()->textAtOffset(23, QAccessible::CharBoundary, &de, &a), QStringLiteral("i"));
}

// Unit offsets in, byte offsets in the editor: each line end before is one
// unit but two bytes.
void TestPaneAccessible::curseurEtSelection() {
  Texte()->setCursorPosition(16);
  QCOMPARE(pane_->Curseur(), std::size_t{17});
  QCOMPARE(Texte()->cursorPosition(), 16);
  QCOMPARE(Texte()->selectionCount(), 0);
  Texte()->setSelection(0, 14, 21);
  QCOMPARE(pane_->Ancre(), std::size_t{15});
  QCOMPARE(pane_->Curseur(), std::size_t{23});
  QCOMPARE(pane_->Selection(), std::string("second\r\n"));
  int de = -1;
  int a = -1;
  QCOMPARE(Texte()->selectionCount(), 1);
  Texte()->selection(0, &de, &a);
  QCOMPARE(de, 14);
  QCOMPARE(a, 21);
  Texte()->removeSelection(0);
  QCOMPARE(Texte()->selectionCount(), 0);
  QCOMPARE(Texte()->cursorPosition(), 21);
  Texte()->setCursorPosition(1000);
  QCOMPARE(pane_->Curseur(), pane_->Liste().Text().size());
}

void TestPaneAccessible::edition() {
  QAccessibleEditableTextInterface* edition = interface_->editableTextInterface();
  edition->insertText(14, QStringLiteral(u"ab\u00E0\n"));
  QCOMPARE(pane_->Liste().Text(), std::string("Unit a.pas; \xE9\r\nab\xE0\r\nsecond\r\n\r\nfin"));
  edition->deleteText(14, 18);
  QCOMPARE(pane_->Liste().Text(), std::string(kTexte));
  edition->replaceText(22, 25, QStringLiteral("end"));
  QCOMPARE(pane_->Liste().Text(), std::string("Unit a.pas; \xE9\r\nsecond\r\n\r\nend"));
}

// Figures: the caret's line and the character count of a list of
// 1,000,000 entries, the caret on its last entry.
void TestPaneAccessible::mesureQuestionSurUnMillion() {
  std::string texte;
  const std::string entree = "Unit Windows.pas; function MoveFileA; external kernel32;\r\n";
  texte.reserve(entree.size() * 1000000);
  for (int i = 0; i < 1000000; ++i) texte += entree;
  pane_->Liste().RemplaceTexte(std::move(texte));
  pane_->PlaceCurseur(pane_->Liste().Text().size() - 3);
  QString ligne;
  int compte = 0;
  QBENCHMARK {
    int de = 0;
    int a = 0;
    ligne = Texte()->textAtOffset(Texte()->cursorPosition(), QAccessible::LineBoundary, &de, &a);
    compte = Texte()->characterCount();
  }
  QCOMPARE(ligne, QStringLiteral("Unit Windows.pas; function MoveFileA; external kernel32;\n"));
  QCOMPARE(compte, 57 * 1000000);
}

VORSIL_TEST_FENETRE_MAIN(TestPaneAccessible)
#include "tst_paneaccessible.moc"
