// The help window: its text, its settings, the help command, and its life
// beside the main window.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include "FenetreTest.h"
#include "MaisonTemporaire.h"

namespace {

QStringList Lignes(const QPlainTextEdit& memo) {
  QStringList lignes;
  for (QTextBlock bloc = memo.document()->begin(); bloc.isValid(); bloc = bloc.next()) {
    lignes << bloc.text();
  }
  return lignes;
}

int LignesAffichees(const QPlainTextEdit& memo, int bloc) {
  return memo.document()->findBlockByNumber(bloc).layout()->lineCount();
}

}  // namespace

class TestAide : public TFenetreTest {
  Q_OBJECT

 private slots:
  void init() { Ouvre(); }
  void cleanup() { Ferme(); }

  void texte();
  void premierAffichage();
  void boutonDeuxFois();
  void raccourciClavier();
  void fermeturePuisRetour();
  void retourALaLigne();
  void fermetureFenetrePrincipale();
  void retourDeReduction_data();
  void retourDeReduction();

 private:
  void Montre() { Clique(form_->BitBtn1); }
};

// 30 lines, the empty ones where they belong, no trailing blank; the texts
// it quotes are the window's own captions; what it says of the supplied
// list and of the scanning component is true of this program.
void TestAide::texte() {
  const QStringList lignes = Lignes(*aide_->Memo1);
  QCOMPARE(lignes.size(), qsizetype(30));
  const QList<int> vides = {8, 9, 10, 13, 19, 23, 25, 30};
  for (int numero = 1; numero <= 30; ++numero) {
    const QString& ligne = lignes[numero - 1];
    QVERIFY2(ligne.isEmpty() == vides.contains(numero), qPrintable(QString::number(numero)));
    QVERIFY2(!ligne.endsWith(u' '), qPrintable(ligne));
  }
  QVERIFY(
      lignes[0].startsWith(Q("Un programme qui vous permet de TROUVER l'UNIT \xE0 d\xE9"
                             "clarer")));
  QCOMPARE(lignes[10], QStringLiteral("Avant de compiler :"));
  QCOMPARE(lignes[13], QStringLiteral("Utilisation du programme :"));
  QCOMPARE(lignes[28], QStringLiteral("etc..."));

  const auto cite = [](QPushButton* bouton) { return u'"' + bouton->text() + u'"'; };
  QCOMPARE(lignes[15], cite(form_->ButtonErtablissementDeLaListe));
  QVERIFY(lignes[19].endsWith(cite(form_->BitBtnAuverLaListe)));
  QVERIFY((lignes[20] + u' ' + lignes[21]).endsWith(cite(form_->BitBtnChargerUneListe)));
  const QString chercheUnit = form_->BitBtnChercheUnit->text().chopped(3);  // without " : "
  QVERIFY(lignes[25].contains(u'"' + chercheUnit + u'"'));
  QVERIFY(lignes[23].endsWith(QStringLiteral("\"Vorsil.txt\"")));

  QVERIFY(lignes[6].contains(QStringLiteral("Free Pascal")));
  QVERIFY(lignes[11].contains(QStringLiteral("TScruteDossier")));
  for (const char* adresse : {"http", "www", "://"}) QVERIFY(!lignes[11].contains(adresse));
}

void TestAide::premierAffichage() {
  QVERIFY(!aide_->isVisible());
  Montre();
  QVERIFY(QTest::qWaitForWindowExposed(aide_.get()));
  QCOMPARE(aide_->windowTitle(), QStringLiteral("Aide"));
  QCOMPARE(aide_->pos(), QPoint(192, 107));
  QCOMPARE(aide_->size(), QSize(500, 386));
  QPlainTextEdit* memo = aide_->Memo1;
  QCOMPARE(memo->geometry(), QRect(0, 0, 500, 386));
  QVERIFY(!memo->isReadOnly());
  QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  QCOMPARE(memo->font().pixelSize(), 11);
  QTRY_COMPARE(QApplication::focusWidget(), memo);
  QVERIFY(form_->isVisible());
}

// One help window, brought to the front each time.
void TestAide::boutonDeuxFois() {
  Montre();
  QVERIFY(QTest::qWaitForWindowActive(aide_.get()));
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  Montre();
  QVERIFY(QTest::qWaitForWindowActive(aide_.get()));
  int fenetresAide = 0;
  for (QWidget* fenetre : QApplication::topLevelWidgets()) {
    fenetresAide += qobject_cast<TFormAide*>(fenetre) != nullptr ? 1 : 0;
  }
  QCOMPARE(fenetresAide, 1);
  QVERIFY(form_->isVisible());
}

void TestAide::raccourciClavier() {
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  QTest::keyClick(form_.get(), Qt::Key_A, Qt::AltModifier);
  QTRY_VERIFY(aide_->isVisible());
}

// The close box hides the window; shown again it has the user's edits, its
// caret, its place and size.
void TestAide::fermeturePuisRetour() {
  Montre();
  QVERIFY(QTest::qWaitForWindowExposed(aide_.get()));
  QPlainTextEdit* memo = aide_->Memo1;
  QTextCursor curseur = memo->textCursor();
  curseur.setPosition(5);
  memo->setTextCursor(curseur);
  Tape(memo, QStringLiteral("XYZ"));
  const QString texte = memo->toPlainText();
  QVERIFY(texte.startsWith(QStringLiteral("Un prXYZ")));
  aide_->move(300, 200);
  aide_->resize(420, 300);
  const QRect place = aide_->geometry();

  QPointer<TFormAide> fenetre(aide_.get());
  QVERIFY(aide_->close());
  QVERIFY(!aide_->isVisible());
  QVERIFY(!fenetre.isNull());
  Montre();
  QVERIFY(QTest::qWaitForWindowExposed(aide_.get()));
  QCOMPARE(memo->toPlainText(), texte);
  QCOMPARE(memo->textCursor().position(), 8);
  QCOMPARE(aide_->geometry(), place);
}

// A narrower window wraps the long lines again; no scroll bar shows.
void TestAide::retourALaLigne() {
  Montre();
  QVERIFY(QTest::qWaitForWindowExposed(aide_.get()));
  QPlainTextEdit* memo = aide_->Memo1;
  const int large = LignesAffichees(*memo, 3);
  aide_->resize(250, 386);
  QTRY_COMPARE(memo->width(), 250);
  QTRY_VERIFY(LignesAffichees(*memo, 3) > large);
  QVERIFY(!memo->horizontalScrollBar()->isVisible());
  QVERIFY(!memo->verticalScrollBar()->isVisible());
}

// Closing the main window ends the program, the help window open or not.
void TestAide::fermetureFenetrePrincipale() {
  QTimer::singleShot(0, form_.get(), [this] {
    Montre();
    form_->close();
  });
  QTimer garde;  // ends a loop that the close failed to end
  garde.setSingleShot(true);
  QObject::connect(&garde, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  garde.start(10000);
  QCOMPARE(QCoreApplication::exec(), 0);
  QVERIFY(!form_->isVisible());
}

void TestAide::retourDeReduction_data() {
  QTest::addColumn<bool>("fermee");
  QTest::newRow("minimised") << false;
  QTest::newRow("minimised, then closed") << true;
}

// The help button brings a minimised help window back: visible, restored,
// in front and active, at the place and size it had.
void TestAide::retourDeReduction() {
  QFETCH(bool, fermee);
  Montre();
  QVERIFY(QTest::qWaitForWindowExposed(aide_.get()));
  const QRect place = aide_->geometry();
  aide_->showMinimized();
  QTRY_VERIFY(aide_->isMinimized());
  if (fermee) QVERIFY(aide_->close());
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  Montre();
  QTRY_VERIFY(!aide_->isMinimized());
  QVERIFY(aide_->isVisible());
  QCOMPARE(aide_->windowState() & Qt::WindowMinimized, Qt::WindowStates());
  QVERIFY(QTest::qWaitForWindowActive(aide_.get()));
  QCOMPARE(aide_->geometry(), place);
}

VORSIL_TEST_FENETRE_MAIN(TestAide)
#include "tst_aide.moc"
