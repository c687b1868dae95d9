// The list commands of the main window: save, load and clear with their
// dialogs, the search, the text table where bytes meet Qt, and the
// standard error box.
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <csignal>

#include "FenetreTest.h"
#include "MaisonTemporaire.h"
#include "Messages.h"
#include "ReponseDialogue.h"
#include "TexteQt.h"
#include "app/BoiteErreur.h"
#include "app/PaneListe.h"

namespace {

const QStringList kFiltres = {"TXT (*.txt)", "RTF (*.rtf)", "DOC (*.doc)", "Tous (*)"};

QStringList Octets(const std::vector<std::string>& entrees) {
  QStringList liste;
  for (const std::string& entree : entrees) liste << QString::fromLatin1(entree);
  return liste;
}

}  // namespace

class TestListes : public TFenetreTest {
  Q_OBJECT

 private slots:
  void init() { Ouvre(); }
  void cleanup() { Ferme(); }

  void dialogues_data();
  void dialogues();
  void sauvegarde();
  void sauvegardeAnnulee();
  void erreurDeSauvegarde();
  void limiteDeTaille_data();
  void limiteDeTaille();
  void chargement_data();
  void chargement();
  void chargementAnnule();
  void erreurDeChargement();
  void nomSansExtension_data();
  void nomSansExtension();
  void effacement();

  void recherche_data();
  void recherche();
  void rechercheSeulementAuClic();
  void editionsDeUtilisateur();

  void tableDeCaracteres();
  void boiteErreurStandard();

 private:
  // Fills the list pane with `entrees` as appends do.
  void Remplit(const std::vector<std::string>& entrees);
};

void TestListes::Remplit(const std::vector<std::string>& entrees) {
  for (const std::string& entree : entrees) form_->RichEdit1->Liste().Append(entree);
}

// -- The three dialogs ------------------------------------------------------

void TestListes::dialogues_data() {
  QTest::addColumn<QString>("bouton");
  QTest::addColumn<bool>("enregistre");
  QTest::addColumn<QStringList>("filtres");
  QTest::addColumn<QString>("nom");      // the name proposed at first use
  QTest::addColumn<QString>("dossier");  // the folder shown; empty: not checked

  const QString sources =
      QFileInfo::exists("/usr/share/fpcsrc") ? QStringLiteral("/usr/share/fpcsrc") : QString();
  QTest::newRow("build") << "ButtonErtablissementDeLaListe" << false << QStringList{"Tous (*)"}
                         << "sans" << sources;
  QTest::newRow("save") << "BitBtnAuverLaListe" << true << kFiltres << "Vorsil.txt"
                        << QString();  // the temporary folder, the current one
  QTest::newRow("load") << "BitBtnChargerUneListe" << false << kFiltres << ""
                        << QCoreApplication::applicationDirPath();
}

// Each dialog as its command shows it the first time: the toolkit's own,
// any file name accepted, its filters with the first selected, the default
// extension "txt", the name proposed and the folder it starts in; only the
// save dialog replaces a file without a question.
void TestListes::dialogues() {
  QFETCH(QString, bouton);
  QFETCH(bool, enregistre);
  QFETCH(QStringList, filtres);
  QFETCH(QString, nom);
  QFETCH(QString, dossier);
  const auto vu = AnnuleDialogue();
  Clique(form_->findChild<QWidget*>(bouton));
  QVERIFY(vu->vu);
  QVERIFY(!vu->natif);
  QCOMPARE(vu->mode, enregistre ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  QCOMPARE(vu->genreFichier, QFileDialog::AnyFile);
  QCOMPARE(vu->filtres, filtres);
  QCOMPARE(vu->filtreChoisi, filtres[0]);
  QCOMPARE(vu->suffixe, QStringLiteral("txt"));
  QCOMPARE(vu->nom, nom);
  QCOMPARE(vu->demandeRemplacement, !enregistre);
  if (!dossier.isEmpty()) QCOMPARE(vu->dossier, dossier);
}

// -- Save ------------------------------------------------------------------

// What the save dialog remembers, and a second save that replaces the
// file without a question; nothing on the window changes.
void TestListes::sauvegarde() {
  Remplit({"Unit a.pas; function A: BOOL; external 'k';", "deux"});
  form_->RichEdit2->Liste().Append("un r\xE9sultat");
  form_->Label1->setText("avant");

  const auto premier = RepondDialogue(Chemin("liste"), "Tous (*)");
  Clique(form_->BitBtnAuverLaListe);
  QVERIFY(premier->vu);
  QCOMPARE(Lit(Chemin("liste.txt")), form_->RichEdit1->Liste().Text());

  form_->RichEdit1->Liste().Append("trois");
  const auto second = RepondDialogue(Chemin("liste.txt"));
  Clique(form_->BitBtnAuverLaListe);
  QCOMPARE(second->dossier, Chemin(""));
  QCOMPARE(second->nom, QStringLiteral("liste.txt"));
  QCOMPARE(second->filtreChoisi, kFiltres[3]);
  QCOMPARE(second->question, QString());
  QCOMPARE(Lit(Chemin("liste.txt")),
           std::string("Unit a.pas; function A: BOOL; external 'k';\r\ndeux\r\ntrois\r\n"));
  QCOMPARE(form_->RichEdit1->Liste().Count(), std::size_t(3));
  QCOMPARE(Octets(EntreesResultats()), QStringList{QString::fromLatin1("un r\xE9sultat")});
  QCOMPARE(form_->Label1->text(), QStringLiteral("avant"));
  QCOMPARE(erreurs_, QStringList());
}

void TestListes::sauvegardeAnnulee() {
  Remplit({"un"});
  const auto vu = AnnuleDialogue();
  Clique(form_->BitBtnAuverLaListe);
  QVERIFY(vu->vu);
  QCOMPARE(QDir(Chemin("")).entryList(QDir::Files), QStringList());
  QCOMPARE(Hote(form_->SaveDialog1->FileName), QStringLiteral("Vorsil.txt"));
  QCOMPARE(erreurs_, QStringList());
}

void TestListes::erreurDeSauvegarde() {
  Remplit({"un"});
  const QString chemin = Chemin("absent/l.txt");
  RepondDialogue(chemin);
  Clique(form_->BitBtnAuverLaListe);
  QCOMPARE(erreurs_,
           QStringList{Q(std::string(vorsil::messages::kImpossibleCreer) + chemin.toStdString())});
  QCOMPARE(form_->RichEdit1->Liste().Text(), std::string("un\r\n"));
}

void TestListes::limiteDeTaille_data() {
  QTest::addColumn<bool>("lienDur");
  QTest::newRow("a file replaced whole") << false;
  QTest::newRow("a hard-linked file rewritten in place") << true;
}

// Past the file-size limit, SIGXFSZ at its default action, the save fails
// with its error box; the window lives on with its list, and the old file
// is whole with nothing left beside it.
void TestListes::limiteDeTaille() {
  QFETCH(bool, lienDur);
  const std::string entree(200, 'e');
  for (int i = 0; i < 1000; ++i) form_->RichEdit1->Liste().Append(entree);
  const std::string texte = form_->RichEdit1->Liste().Text();
  const QString chemin = Ecrit("l.txt", "ancienne\r\n");
  if (lienDur) {
    QCOMPARE(
        ::link(chemin.toLocal8Bit().constData(), Chemin("autre.txt").toLocal8Bit().constData()), 0);
  }
  RepondDialogue(chemin);
  std::signal(SIGXFSZ, SIG_DFL);
  rlimit avant{};
  ::getrlimit(RLIMIT_FSIZE, &avant);
  rlimit limite = avant;
  limite.rlim_cur = 64 * 1024;
  ::setrlimit(RLIMIT_FSIZE, &limite);
  Clique(form_->BitBtnAuverLaListe);
  ::setrlimit(RLIMIT_FSIZE, &avant);
  QCOMPARE(erreurs_, QStringList{Q(vorsil::messages::kEnregistrementFlux)});
  QVERIFY(form_->RichEdit1->Liste().Text() == texte);
  QCOMPARE(Lit(chemin), std::string("ancienne\r\n"));
  const QStringList noms = lienDur ? QStringList{"autre.txt", "l.txt"} : QStringList{"l.txt"};
  QCOMPARE(QDir(Chemin("")).entryList(QDir::Files | QDir::Hidden), noms);
}

// -- Load ------------------------------------------------------------------

void TestListes::chargement_data() {
  QTest::addColumn<QByteArray>("fichier");
  QTest::addColumn<QStringList>("entrees");
  QTest::newRow("CR LF after each") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
  QTest::newRow("LF alone, no final line end")
      << QByteArray("a\nb\nc") << QStringList{"a", "b", "c"};
  QTest::newRow("empty file") << QByteArray() << QStringList();
  QTest::newRow("two final line ends") << QByteArray("a\r\n\r\n") << QStringList{"a", ""};
}

// The file replaces the whole list; Label1 tells the count with
// " méthodes"; Label2 and the results pane stay as they were.
void TestListes::chargement() {
  QFETCH(QByteArray, fichier);
  QFETCH(QStringList, entrees);
  Remplit({"ancienne"});
  form_->RichEdit2->Liste().Append("r");
  form_->Label2->setText("derniere");
  const QString chemin = Ecrit("l.txt", fichier.toStdString());

  const auto vu = RepondDialogue(chemin);
  Clique(form_->BitBtnChargerUneListe);
  QVERIFY(vu->vu);

  QCOMPARE(Octets(EntreesListe()), entrees);
  QCOMPARE(form_->Label1->text(), QString::number(entrees.size()) + Q(vorsil::messages::kMethodes));
  QCOMPARE(form_->Label2->text(), QStringLiteral("derniere"));
  QCOMPARE(Octets(EntreesResultats()), QStringList{"r"});
  QCOMPARE(erreurs_, QStringList());
}

void TestListes::chargementAnnule() {
  Remplit({"a", "b", "c"});
  const auto vu = AnnuleDialogue();
  Clique(form_->BitBtnChargerUneListe);
  QVERIFY(vu->vu);
  QCOMPARE(form_->Label1->text(), QStringLiteral("3") + Q(vorsil::messages::kMethodes));
  QCOMPARE(form_->RichEdit1->Liste().Text(), std::string("a\r\nb\r\nc\r\n"));
}

void TestListes::erreurDeChargement() {
  Remplit({"a"});
  form_->Label1->setText("avant");
  const QString chemin = Chemin("absent.txt");
  const auto vu = RepondDialogue(chemin);
  Clique(form_->BitBtnChargerUneListe);
  QCOMPARE(vu->resteOuvert, false);
  QCOMPARE(erreurs_,
           QStringList{Q(std::string(vorsil::messages::kImpossibleOuvrir) + chemin.toStdString())});
  QCOMPARE(form_->RichEdit1->Liste().Text(), std::string("a\r\n"));
  QCOMPARE(form_->Label1->text(), QStringLiteral("avant"));
}

void TestListes::nomSansExtension_data() {
  QTest::addColumn<bool>("sauve");
  QTest::newRow("save") << true;
  QTest::newRow("load") << false;
}

// A name typed without an extension gets ".txt", in either dialog.
void TestListes::nomSansExtension() {
  QFETCH(bool, sauve);
  if (sauve) {
    Remplit({"x"});
    RepondDialogue(Chemin("nom"));
    Clique(form_->BitBtnAuverLaListe);
    QCOMPARE(Hote(form_->SaveDialog1->FileName), Chemin("nom.txt"));
    QCOMPARE(Lit(Chemin("nom.txt")), std::string("x\r\n"));
  } else {
    Ecrit("nom.txt", "y\r\n");
    RepondDialogue(Chemin("nom"));
    Clique(form_->BitBtnChargerUneListe);
    QCOMPARE(Hote(form_->OpenDialog2->FileName), Chemin("nom.txt"));
    QCOMPARE(Octets(EntreesListe()), QStringList{"y"});
  }
  QCOMPARE(erreurs_, QStringList());
}

// -- Clear -----------------------------------------------------------------

void TestListes::effacement() {
  const QString chemin = Ecrit("l.txt", "a\r\nb\r\n");
  RepondDialogue(chemin);
  Clique(form_->BitBtnChargerUneListe);
  form_->Label2->setText("derniere");
  form_->Edit1->setText("a");
  Clique(form_->BitBtnChercheUnit);
  Clique(form_->ButtonEffacerLaListe);
  QCOMPARE(form_->RichEdit1->Liste().Text(), std::string());
  QCOMPARE(form_->Label1->text(), QStringLiteral("2") + Q(vorsil::messages::kMethodes));
  QCOMPARE(form_->Label2->text(), QStringLiteral("derniere"));
  QCOMPARE(Octets(EntreesResultats()), QStringList{"a"});
  // The raised capacity stays.
  QCOMPARE(form_->RichEdit1->Liste().Capacity(), vorsil::TListeApi::kCapaciteChargee);
}

// -- Search ----------------------------------------------------------------

void TestListes::recherche_data() {
  QTest::addColumn<QByteArray>("liste");  // list text
  QTest::addColumn<QString>("tape");      // typed into Edit1
  QTest::addColumn<QStringList>("trouves");

  const QByteArray api =
      "Unit Windows.pas; function MoveFileA(a: PChar): BOOL; external kernel32;\r\n"
      "Unit CommCtrl.pas; function ImageList_Remove(h: HIMAGELIST): Bool; external cctrl;\r\n"
      "Unit Windows.pas; function CopyFileA(a: PChar): BOOL; external kernel32;\r\n"
      "Unit Windows.pas; function MoveFileA(a: PChar): BOOL; external kernel32;\r\n"
      "Unit ShellAPI.pas; function SHELLEXECUTE: HINST; external shell32;";
  QTest::newRow("lower case finds every case, in order, duplicates kept")
      << api << "move"
      << QStringList{
             "Unit Windows.pas; function MoveFileA(a: PChar): BOOL; external kernel32;",
             "Unit CommCtrl.pas; function ImageList_Remove(h: HIMAGELIST): Bool; external cctrl;",
             "Unit Windows.pas; function MoveFileA(a: PChar): BOOL; external kernel32;"};
  QTest::newRow("last entry without a line end")
      << api << "ShellExecute"
      << QStringList{"Unit ShellAPI.pas; function SHELLEXECUTE: HINST; external shell32;"};
  QTest::newRow("unit file name")
      << api << "shellapi.pas"
      << QStringList{"Unit ShellAPI.pas; function SHELLEXECUTE: HINST; external shell32;"};
  QTest::newRow("empty text finds nothing") << api << "" << QStringList();
  QTest::newRow("trailing blank must be matched")
      << QByteArray("Unit a.pas; MoveFileA\r\nUnit b.pas; Move ToFront\r\n") << "move "
      << QStringList{"Unit b.pas; Move ToFront"};
  QTest::newRow("accented letters keep their case")
      << QByteArray(
             "Unit a.pas; Cr\xE9"
             "er\r\nUnit b.pas; CR\xC9"
             "ER\r\n")
      << Q("cr\xE9")
      << QStringList{QString::fromLatin1("Unit a.pas; Cr\xE9"
                                         "er")};
  QTest::newRow("character outside the table is a question mark")
      << QByteArray("Unit a.pas; Omega?\r\nUnit b.pas; Omega\r\n") << QString::fromUtf8("a\u03A9")
      << QStringList{"Unit a.pas; Omega?"};
  QTest::newRow("empty list") << QByteArray() << "move" << QStringList();
}

// Edit1's text as typed; the results pane holds exactly the matches, the
// same after a second search; the list, the field and the labels stay.
void TestListes::recherche() {
  QFETCH(QByteArray, liste);
  QFETCH(QString, tape);
  QFETCH(QStringList, trouves);
  form_->RichEdit1->Liste().RemplaceTexte(liste.toStdString());
  form_->RichEdit2->Liste().Append("ancien resultat");
  form_->Label1->setText("compte");
  form_->Edit1->clear();
  Tape(form_->Edit1, tape);

  for (int fois = 0; fois < 2; ++fois) {
    Clique(form_->BitBtnChercheUnit);
    QCOMPARE(Octets(EntreesResultats()), trouves);
  }
  QCOMPARE(form_->RichEdit1->Liste().Text(), liste.toStdString());
  QCOMPARE(form_->Edit1->text(), Q(vorsil::qt::VersOctets(tape)));
  QCOMPARE(form_->Label1->text(), QStringLiteral("compte"));
  QCOMPARE(erreurs_, QStringList());
}

// Typing in Edit1, or Enter there, starts no search.
void TestListes::rechercheSeulementAuClic() {
  Remplit({"Unit a.pas; MoveFileA"});
  form_->Edit1->clear();
  QTest::keyClicks(form_->Edit1, "move");
  QTest::keyClick(form_->Edit1, Qt::Key_Return);
  QCOMPARE(form_->RichEdit2->Liste().Count(), std::size_t(0));
  Clique(form_->BitBtnChercheUnit);
  QCOMPARE(form_->RichEdit2->Liste().Count(), std::size_t(1));
}

// What the user types into the list pane is part of the list that the
// search and the save see.
void TestListes::editionsDeUtilisateur() {
  Remplit({"Unit a.pas; MoveFileA"});
  form_->RichEdit1->setFocus();
  form_->RichEdit1->PlaceCurseur(form_->RichEdit1->Liste().Text().size());
  Tape(form_->RichEdit1, QString::fromUtf8("Unit \u00E9crit.pas; MoveWindow"));
  QCOMPARE(form_->RichEdit1->Liste().Count(), std::size_t(2));

  form_->Edit1->setText("move");
  Clique(form_->BitBtnChercheUnit);
  QCOMPARE(Octets(EntreesResultats()),
           (QStringList{"Unit a.pas; MoveFileA", QString::fromLatin1("Unit \xE9"
                                                                     "crit.pas; MoveWindow")}));
  RepondDialogue(Chemin("l.txt"));
  Clique(form_->BitBtnAuverLaListe);
  QCOMPARE(Lit(Chemin("l.txt")), std::string("Unit a.pas; MoveFileA\r\nUnit \xE9"
                                             "crit.pas; MoveWindow"));
}

// -- Text table and error box ----------------------------------------------

void TestListes::tableDeCaracteres() {
  // Edit1 shows what the search will use: the table's characters only.
  form_->Edit1->clear();
  Tape(form_->Edit1, QString::fromUtf8("a\u03A9\u20AC"));
  QCOMPARE(form_->Edit1->text(), QString::fromUtf8("a?\u20AC"));
}

// The real box: the application title as caption, the message through the
// table, the error icon and one OK; the command ends, the window goes on.
void TestListes::boiteErreurStandard() {
  vorsil::qt::BoiteErreur() = vorsil::qt::AfficheBoiteErreur;
  const QString chemin = Chemin(Q("absent/d\xE9j\xE0.txt"));
  QString titre, texte;
  QMessageBox::Icon icone = QMessageBox::NoIcon;
  QMessageBox::StandardButtons boutons;
  RepondDialogue(chemin);
  int essais = 1000;  // every 10 ms, for up to 10 s
  QTimer::singleShot(0, [&] {
    // Runs inside the file dialog's loop; the box comes once it is answered.
    std::function<void()> attend = [&] {
      auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (boite == nullptr) {
        if (--essais > 0) QTimer::singleShot(10, attend);
        return;
      }
      titre = boite->windowTitle();
      texte = boite->text();
      icone = boite->icon();
      boutons = boite->standardButtons();
      boite->button(QMessageBox::Ok)->click();
    };
    attend();
  });
  Remplit({"a"});
  Clique(form_->BitBtnAuverLaListe);
  QCOMPARE(titre, QCoreApplication::applicationName());
  QCOMPARE(texte,
           Q(std::string(vorsil::messages::kImpossibleCreer) + vorsil::qt::VersOctets(chemin)));
  QCOMPARE(icone, QMessageBox::Critical);
  QCOMPARE(boutons, QMessageBox::StandardButtons(QMessageBox::Ok));
  Clique(form_->ButtonEffacerLaListe);
  QCOMPARE(form_->RichEdit1->Liste().Count(), std::size_t(0));
}

VORSIL_TEST_FENETRE_MAIN(TestListes)
#include "tst_listes.moc"
