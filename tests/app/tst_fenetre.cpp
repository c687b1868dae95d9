// The main window: its layout, resizing and splitter, the build command
// with its dialog and status line, its errors, and the commands run inside
// the event pump of a build.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <chrono>
#include <memory>

#include "CoquilleQt.h"
#include "DescriptionFenetre.h"
#include "Disposition.h"
#include "EInOutError.h"
#include "FenetreTest.h"
#include "MaisonTemporaire.h"
#include "Messages.h"
#include "ReponseDialogue.h"
#include "app/PaneListe.h"

namespace {

namespace description = vorsil::description;
namespace disposition = vorsil::disposition;

QRect EnQRect(const disposition::TRect& r) {
  return {r.x, r.y, r.largeur, r.hauteur};
}

// Where the layout puts `ligne` in a parent of `taille`: the panes inside
// Panel2 by their rules at the list pane's first width, the other
// controls by their anchors.
disposition::TRect Place(const description::TControle& ligne, QSize taille) {
  const disposition::TRect panneau{0, 0, taille.width(), taille.height()};
  const int liste = disposition::kLargeurListeInitiale;
  if (ligne.nom == "RichEdit1") return disposition::RichEdit1(panneau, liste);
  if (ligne.nom == "Splitter1") return disposition::Splitter1(panneau, liste);
  if (ligne.nom == "RichEdit2") return disposition::RichEdit2(panneau, liste);
  return description::PlaceAncree(ligne, taille.width(), taille.height());
}

// Pastes `n` external declarations named after `prefixe`.
std::vector<std::string> Declarations(const std::string& prefixe, int n) {
  // Numbering starts at 1: Declarations("A", 2) gives "function A1: BOOL; external 'k';" and then
  // the same with A2. With n = 0 the vector is empty, which a source file without declarations
  // needs.
  std::vector<std::string> declarations;
  for (int i = 1; i <= n; ++i) {
    declarations.push_back("function " + prefixe + std::to_string(i) + ": BOOL; external 'k';");
  }
  return declarations;
}

// The entries a build makes of `fichier` written with Declarations(prefixe, n).
std::vector<std::string> EntreesDe(const std::string& fichier, const std::string& prefixe, int n) {
  std::vector<std::string> entrees;
  for (const std::string& declaration : Declarations(prefixe, n)) {
    // `fichier` is the bare file name with its extension, without a folder: the first entry for
    // "a.pas" and "A" is "Unit a.pas; function A1: BOOL; external 'k';". Both sides go through
    // Declarations, so the source written and the entries expected cannot drift apart.
    entrees.push_back("Unit " + fichier + "; " + declaration);
  }
  return entrees;
}

// Keeps the order of the parts and any duplicates, since the tests compare whole lists: the same
// part given twice stands for a folder built twice.
std::vector<std::string> Joint(std::initializer_list<std::vector<std::string>> parties) {
  std::vector<std::string> tout;
  for (const auto& partie : parties) tout.insert(tout.end(), partie.begin(), partie.end());
  return tout;
}

// The list text that a list of these entries, appended, makes.
std::string Texte(const std::vector<std::string>& entrees) {
  // Each entry ends in CR LF, the last one included, so the text of an empty list is the empty
  // string and not a lone line end.
  std::string texte;
  for (const std::string& entree : entrees) texte += entree + "\r\n";
  return texte;
}

// The tests compare QStringList rather than std::vector<std::string> because QCOMPARE then reports
// the index and the two values where the lists first differ.
QStringList Liste(const std::vector<std::string>& entrees) {
  QStringList liste;
  for (const std::string& entree : entrees) liste << QString::fromStdString(entree);
  return liste;
}

// Presses, drags by `dx` and releases the mouse on `poignee`.
void Glisse(QWidget* poignee, int dx) {
  // Starting in the middle of the handle leaves half its size on each side. sendEvent delivers
  // each event before it returns, so the caller can check the geometry without running the event
  // loop.
  const QPoint depart(poignee->width() / 2, poignee->height() / 2);
  const QPoint arrivee = depart + QPoint(dx, 0);
  QMouseEvent appui(QEvent::MouseButtonPress, depart, poignee->mapToGlobal(depart), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(poignee, &appui);
  // A move names no button as its cause but carries the left one as held; without that held state
  // the move would not count as a drag. The release below is the reverse: the left button is the
  // cause and none is held any more.
  QMouseEvent deplace(QEvent::MouseMove, arrivee, poignee->mapToGlobal(arrivee), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(poignee, &deplace);
  QMouseEvent relache(QEvent::MouseButtonRelease, arrivee, poignee->mapToGlobal(arrivee),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(poignee, &relache);
}

}  // namespace

class TestFenetre : public TFenetreTest {
  Q_OBJECT

 private slots:
  // QTest calls init before and cleanup after each test function, and again for each data row, so
  // a row must not count on what an earlier one left in the window.
  void init() { Ouvre(); }
  void cleanup() { Ferme(); }

  void fenetre();
  void disposition_data();
  void disposition();
  void accents();
  void ordreDeTabulation();
  void redimensionnement_data();
  void redimensionnement();
  void separateur_data();
  void separateur();
  void etatAuDemarrage();
  void ligneDeStatut_data();
  void ligneDeStatut();
  void toucheSurBouton_data();
  void toucheSurBouton();
  void policeDesBulles_data();
  void policeDesBulles();

  void construction_data();
  void construction();
  void constructionAnnulee();
  void dialogueDeRecolte();
  void etiquettesPendantRecolte_data();
  void etiquettesPendantRecolte();
  void erreurDeLecture();

  void commandePendantRecolte_data();
  void commandePendantRecolte();
  void commandeDeLaFileEntierePendantRecolte();
  void fermeturePendantRecolte();

 private:
  // src/f1.pas .. src/f5.pas, two declarations each; returns their entries.
  std::vector<std::string> ArbreDeCinq();

 public:
  // Starts a build of the folder of `chemin` and waits for it to end.
  void Recolte(const QString& chemin);
  // Saves the list to `relatif` through the save dialog.
  void Sauve(const QString& relatif) {
    RepondDialogue(Chemin(relatif));
    Clique(form_->BitBtnAuverLaListe);
  }
  using TFenetreTest::Chemin;
  using TFenetreTest::Clique;
  using TFenetreTest::form_;
};

std::vector<std::string> TestFenetre::ArbreDeCinq() {
  std::vector<std::string> entrees;
  for (int i = 1; i <= 5; ++i) {
    const QString numero = QString::number(i);
    // For i = 1 this writes src/f1.pas with F1_1 and F1_2. The five files give ten entries in file
    // order, so the first four are exactly f1.pas and f2.pas. The underscore belongs to the
    // function names only: a search for "F1_" meets the two entries of f1.pas and not the file
    // names.
    const std::string nom = (QStringLiteral("f") + numero + QStringLiteral(".pas")).toStdString();
    const std::string prefixe = (QStringLiteral("F") + numero + u'_').toStdString();
    Ecrit(QStringLiteral("src/") + QString::fromStdString(nom),
          SourcePascal(Declarations(prefixe, 2)));
    for (const std::string& entree : EntreesDe(nom, prefixe, 2)) entrees.push_back(entree);
  }
  return entrees;
}

void TestFenetre::Recolte(const QString& chemin) {
  RepondDialogue(chemin);
  Clique(form_->ButtonErtablissementDeLaListe);
}

// -- The window and its layout ---------------------------------------------

void TestFenetre::fenetre() {
  QCOMPARE(form_->windowTitle(), QStringLiteral("Form1"));
  QCOMPARE(form_->pos(), QPoint(192, 107));
  QCOMPARE(form_->size(), QSize(823, 676));
  QVERIFY(form_->findChild<QMenuBar*>() == nullptr);
  for (QPushButton* bouton : form_->findChildren<QPushButton*>()) {
    QVERIFY2(!bouton->isDefault() && !bouton->autoDefault(), qPrintable(bouton->objectName()));
    // One comparison covers both directions: BitBtn1 must have an icon, and the other buttons must
    // have none.
    QCOMPARE(bouton->icon().isNull(), bouton != form_->BitBtn1);
  }
  // findChildren goes down the whole tree, so this also reaches the widgets inside the panels and
  // those that the toolkit's own controls create; a style that changes the font of one of them
  // fails here.
  for (QWidget* controle : form_->findChildren<QWidget*>()) {
    QVERIFY2(controle->font().pixelSize() == 11 && !controle->font().bold() &&
                 !controle->font().italic(),
             qPrintable(controle->objectName()));
    const bool bulle = controle == form_->ButtonErtablissementDeLaListe ||
                       controle == form_->BitBtnChargerUneListe;
    // An inequality of two booleans: the two buttons named above must have a tooltip, and a
    // tooltip on another control fails as well. The exact wording is checked in disposition.
    QVERIFY2(controle->toolTip().isEmpty() != bulle, qPrintable(controle->objectName()));
  }
  for (QFrame* panneau : {static_cast<QFrame*>(form_->Panel1), static_cast<QFrame*>(form_->Panel2),
                          static_cast<QFrame*>(form_->Panel3)}) {
    QCOMPARE(panneau->frameShape(), QFrame::Panel);
    QCOMPARE(panneau->frameShadow(), QFrame::Raised);
    QCOMPARE(panneau->lineWidth(), 1);
  }
}

void TestFenetre::disposition_data() {
  QTest::addColumn<int>("indice");  // in the window's table
  for (std::size_t i = 0; i < description::kControles.size(); ++i) {
    QTest::newRow(description::kControles[i].nom.data()) << static_cast<int>(i);
  }
}

// Each row of the window's table is a widget of that name in its parent,
// where the layout arithmetic puts it at the stored size (the panes
// inside Panel2 by their own rules), with the row's caption and tooltip
// (the labels, emptied at the first show, by their top-left corner).
void TestFenetre::disposition() {
  QFETCH(int, indice);
  const description::TControle& ligne = description::kControles[static_cast<std::size_t>(indice)];
  auto* controle = form_->findChild<QWidget*>(QLatin1String(ligne.nom));
  QVERIFY(controle != nullptr);
  QWidget* parent = controle->parentWidget();
  QCOMPARE(parent->objectName(),
           ligne.parent.empty() ? QStringLiteral("Form1") : QString(QLatin1String(ligne.parent)));
  QCOMPARE(controle->geometry().topLeft(), EnQRect(Place(ligne, parent->size())).topLeft());
  if (ligne.genre != description::TGenre::kEtiquette) {
    QCOMPARE(controle->geometry(), EnQRect(Place(ligne, parent->size())));
  }
  if (auto* bouton = qobject_cast<QPushButton*>(controle)) QCOMPARE(bouton->text(), Q(ligne.texte));
  if (auto* champ = qobject_cast<QLineEdit*>(controle)) QCOMPARE(champ->text(), Q(ligne.texte));
  if (auto* label = qobject_cast<QLabel*>(controle)) QCOMPARE(label->text(), QString());
  QCOMPARE(controle->toolTip(), Q(ligne.infobulle));
}

// The table's bytes shown as Windows-1252 says: a caption with "\xE0".
void TestFenetre::accents() {
  QCOMPARE(form_->ButtonErtablissementDeLaListe->text(),
           QString::fromUtf8("Etablissement de la liste des API \u00e0 partir des sources Delphi"));
}

void TestFenetre::ordreDeTabulation() {
  form_->activateWindow();
  // Focus exists only in an active window: before activation QApplication::focusWidget() can be
  // null, and the key presses below would have no target.
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  QCOMPARE(QApplication::focusWidget(), form_->ButtonErtablissementDeLaListe);
  // The stops that follow the build button, which has the focus at the start. The list ends with
  // that same button, so nine presses make one full circle and prove that no extra control takes
  // part.
  const QStringList attendu = {"BitBtnAuverLaListe",
                               "BitBtnChercheUnit",
                               "Edit1",
                               "RichEdit1",
                               "RichEdit2",
                               "BitBtnChargerUneListe",
                               "ButtonEffacerLaListe",
                               "BitBtn1",
                               "ButtonErtablissementDeLaListe"};
  QStringList parcours;
  for (qsizetype i = 0; i < attendu.size(); ++i) {
    // The key goes to whichever control has the focus now, so each press continues from the stop
    // before. It also shows that Tab leaves the two text panes instead of being typed into them.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    parcours << QApplication::focusWidget()->objectName();
  }
  QCOMPARE(parcours, attendu);
  QCOMPARE(form_->Label1->focusPolicy(), Qt::NoFocus);
  QCOMPARE(form_->Splitter1->focusPolicy(), Qt::NoFocus);
}

void TestFenetre::redimensionnement_data() {
  QTest::addColumn<QSize>("taille");
  QTest::newRow("wider") << QSize(1100, 676);
  QTest::newRow("taller") << QSize(823, 900);
  QTest::newRow("smaller") << QSize(700, 500);
  QTest::newRow("larger both ways") << QSize(1280, 1000);
}

void TestFenetre::redimensionnement() {
  QFETCH(QSize, taille);
  // Taken before the resize, in the order in which they are compared at the end: these controls
  // must stay where they were, whatever the window's size.
  const QRect fixes[] = {form_->ButtonErtablissementDeLaListe->geometry(),
                         form_->Panel1->geometry(), form_->BitBtn1->geometry(),
                         form_->ButtonEffacerLaListe->geometry()};
  form_->resize(taille);
  // The window system may apply a new size later or in steps, so the test waits for it before it
  // reads the geometry of the children.
  QTRY_COMPARE(form_->size(), taille);
  const int l = taille.width();
  const int h = taille.height();
  // The margins come from the starting layout: 823 - 24 = 799 and 676 - 164 = 512. At 700 by 500,
  // Panel2 becomes 676 by 336.
  QCOMPARE(form_->Panel2->geometry(), QRect(16, 120, l - 24, h - 164));
  QCOMPARE(form_->Panel3->geometry(), QRect(16, h - 37, l - 24, 36));
  QCOMPARE(form_->RichEdit1->geometry(), QRect(1, 1, 385, h - 166));
  QCOMPARE(form_->Splitter1->geometry(), QRect(386, 1, 7, h - 166));
  // 394 is what the results pane does not get of Panel2's width: two frame pixels, the 385 of the
  // list pane and the 7 of the splitter. At the starting size that leaves 823 - 24 - 394 = 405, at
  // 700 wide 282. The list pane keeps its width and the results pane takes the difference.
  QCOMPARE(form_->RichEdit2->geometry(), QRect(393, 1, l - 24 - 394, h - 166));
  QCOMPARE(form_->ButtonErtablissementDeLaListe->geometry(), fixes[0]);
  QCOMPARE(form_->Panel1->geometry(), fixes[1]);
  QCOMPARE(form_->BitBtn1->geometry(), fixes[2]);
  QCOMPARE(form_->ButtonEffacerLaListe->geometry(), fixes[3]);
}

void TestFenetre::separateur_data() {
  QTest::addColumn<int>("dx");
  QTest::addColumn<int>("largeurListe");  // the list pane's width after the drag
  // The list pane starts at 385 pixels, so a drag of 120 gives 505 and one of -200 gives 185. The
  // two rows after these overshoot on purpose and stop at the limits, 760 and 30.
  QTest::newRow("to the right") << 120 << 505;
  QTest::newRow("to the left") << -200 << 185;
  // Panel2's inside is 797 wide: neither pane goes below 30.
  QTest::newRow("fully right, the results pane keeps 30") << 2000 << 797 - 7 - 30;
  QTest::newRow("fully left, the list pane keeps 30") << -2000 << 30;
}

void TestFenetre::separateur() {
  QFETCH(int, dx);
  QFETCH(int, largeurListe);
  QCOMPARE(form_->Splitter1->cursor().shape(), Qt::SplitHCursor);
  Glisse(form_->Splitter1, dx);
  QCOMPARE(form_->RichEdit1->width(), largeurListe);
  QCOMPARE(form_->Splitter1->x(), 1 + largeurListe);
  QCOMPARE(form_->Splitter1->width(), 7);
  QCOMPARE(form_->RichEdit2->x(), 1 + largeurListe + 7);
  // What the list pane gains the results pane loses, as the inside of Panel2 stays 797 wide: at
  // 505 the results pane has 797 - 7 - 505 = 285.
  QCOMPARE(form_->RichEdit2->width(), 797 - 7 - largeurListe);
  // The dragged width is the one the list pane then keeps; the results
  // pane takes the rest of a wider Panel2.
  form_->resize(1000, 700);
  QTRY_COMPARE(form_->RichEdit1->width(), largeurListe);
  // From 1000 go the 24 of margins, the 2 of Panel2's frame, the splitter and the list pane: for a
  // list pane of 505 this leaves 462.
  QCOMPARE(form_->RichEdit2->width(), 1000 - 24 - 2 - 7 - largeurListe);
}

// Label2 keeps its place while Label1 ends left of it, and follows Label1
// when its text grows past it; it comes back when Label1 shrinks.
void TestFenetre::ligneDeStatut_data() {
  QTest::addColumn<QByteArray>("compte");
  QTest::newRow("a count") << QByteArray("6138");
  QTest::newRow("a million methods") << QByteArray("1000000 m\xE9thodes");
  QTest::newRow("empty") << QByteArray();
}

void TestFenetre::ligneDeStatut() {
  QFETCH(QByteArray, compte);
  form_->Logique().Label1.Affiche("1000000 m\xE9thodes");
  form_->Logique().Label2.Affiche("Unit z.pas; function A: BOOL; external 'k';");
  form_->Logique().Label1.Affiche(compte.toStdString());
  const int droite = form_->Label1->x() + form_->Label1->width();
  QCOMPARE(form_->Label1->x(), 16);
  QCOMPARE(form_->Label2->x(), droite <= 96 ? 96 : droite + 8);
  QCOMPARE(form_->Label2->y(), 12);
  QVERIFY(compte.size() < 10 || form_->Label2->x() > 96);
}

void TestFenetre::etatAuDemarrage() {
  QCOMPARE(form_->Label1->text(), QString());
  QCOMPARE(form_->Label2->text(), QString());
  QCOMPARE(form_->Edit1->text(), QStringLiteral("ShellExecute"));
  QCOMPARE(form_->RichEdit1->Liste().Text(), std::string());
  QCOMPARE(form_->RichEdit2->Liste().Text(), std::string());
  QCOMPARE(Hote(form_->OpenDialog2->InitialDir), QCoreApplication::applicationDirPath());
  // The scanner's settings before a first build. A confirmed build replaces Dossier with the
  // chosen folder, while a cancelled one leaves this "/" in place, as constructionAnnulee checks.
  QCOMPARE(form_->ScruteDossier1->Dossier, std::string("/"));
  QCOMPARE(form_->ScruteDossier1->Filtre, std::string("*.pas"));
  QVERIFY(form_->ScruteDossier1->SousDossier);
  QCOMPARE(form_->ScruteDossier1->MaxPenetration, 10000);
  QVERIFY(!aide_->isVisible());
}

// Enter on a focused button presses it as Space does; Enter with a
// modifier, or the repeats of a held key, do not.
void TestFenetre::toucheSurBouton_data() {
  QTest::addColumn<QString>("bouton");
  QTest::addColumn<int>("touche");
  QTest::addColumn<int>("modificateurs");
  QTest::addColumn<bool>("repetition");
  QTest::addColumn<int>("clics");
  const QString efface = QStringLiteral("ButtonEffacerLaListe");
  const int aucun = Qt::NoModifier;
  QTest::newRow("Return") << efface << int(Qt::Key_Return) << aucun << false << 1;
  // The keypad's Enter carries KeypadModifier by nature, so the rule that a modifier blocks Enter
  // must let this one through.
  QTest::newRow("keypad Enter") << efface << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false
                                << 1;
  QTest::newRow("Space") << efface << int(Qt::Key_Space) << aucun << false << 1;
  QTest::newRow("Return on the help button")
      << "BitBtn1" << int(Qt::Key_Return) << aucun << false << 1;
  QTest::newRow("Return on a search button")
      << "BitBtnChercheUnit" << int(Qt::Key_Return) << aucun << false << 1;
  QTest::newRow("Ctrl+Return") << efface << int(Qt::Key_Return) << int(Qt::ControlModifier) << false
                               << 0;
  QTest::newRow("repeat of a held Return") << efface << int(Qt::Key_Return) << aucun << true << 0;
}

void TestFenetre::toucheSurBouton() {
  QFETCH(QString, bouton);
  QFETCH(int, touche);
  QFETCH(int, modificateurs);
  QFETCH(bool, repetition);
  QFETCH(int, clics);
  auto* cible = form_->findChild<QPushButton*>(bouton);
  QVERIFY(cible != nullptr);
  // One entry gives the clear button something to remove: a press that works takes the count from
  // 1 to 0, and one that is refused leaves it at 1.
  form_->RichEdit1->Liste().Append("a");
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  cible->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), cible);
  QSignalSpy appuis(cible, &QPushButton::clicked);
  const auto mods = Qt::KeyboardModifiers(modificateurs);
  const QString texte = touche == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
  // The events are built by hand because the auto-repeat flag has to be set for the held-key row.
  // Press and release are both sent: Qt clicks a button for Space at the release, so a press alone
  // would not count there.
  QKeyEvent appui(QEvent::KeyPress, touche, mods, texte, repetition);
  QApplication::sendEvent(cible, &appui);
  QKeyEvent relache(QEvent::KeyRelease, touche, mods, texte, repetition);
  QApplication::sendEvent(cible, &relache);
  QCOMPARE(appuis.count(), clics);
  if (bouton == QStringLiteral("ButtonEffacerLaListe")) {
    QCOMPARE(form_->RichEdit1->Liste().Count(), std::size_t(clics == 1 ? 0 : 1));
  }
  if (bouton == QStringLiteral("BitBtn1")) QTRY_VERIFY(aide_->isVisible());
}

void TestFenetre::policeDesBulles_data() {
  QTest::addColumn<QString>("bouton");
  QTest::newRow("build button") << "ButtonErtablissementDeLaListe";
  QTest::newRow("load button") << "BitBtnChargerUneListe";
}

// The tooltip, as the user's pointer brings it up, shows in the window's
// font.
void TestFenetre::policeDesBulles() {
  QFETCH(QString, bouton);
  auto* cible = form_->findChild<QPushButton*>(bouton);
  QVERIFY(cible != nullptr);
  const QPoint centre = cible->rect().center();
  // Sends the event that Qt itself sends once the pointer has rested on a control, so the test
  // needs neither a real pointer nor the delay before a tooltip.
  QHelpEvent demande(QEvent::ToolTip, centre, cible->mapToGlobal(centre));
  QApplication::sendEvent(cible, &demande);
  QWidget* bulle = nullptr;
  // QTRY_VERIFY evaluates its expression again until it holds, so the assignment inside it leaves
  // the visible tooltip in `bulle`. Qt's tooltip class is private, hence the search by class name
  // among the top-level widgets. The cast gives both returns of the lambda the same type.
  QTRY_VERIFY((bulle = [] {
                for (QWidget* fenetre : QApplication::topLevelWidgets()) {
                  if (fenetre->inherits("QTipLabel") && fenetre->isVisible()) return fenetre;
                }
                return static_cast<QWidget*>(nullptr);
              }()) != nullptr);
  // The font is copied before the tooltip is hidden, as Qt deletes the label some time after
  // hideText; `bulle` must not be used from there on.
  const QFont police = bulle->font();
  QToolTip::hideText();
  QCOMPARE(police.family(), form_->font().family());
  QCOMPARE(police.pixelSize(), form_->font().pixelSize());
  QCOMPARE(police.stretch(), form_->font().stretch());
  QCOMPARE(police.bold(), false);
}

// -- The build command -----------------------------------------------------

void TestFenetre::construction_data() {
  QTest::addColumn<QString>("choisi");    // typed into the dialog, below the temporary folder
  QTest::addColumn<QString>("confirme");  // the path the dialog then returns
  QTest::addColumn<QString>("racine");    // the scanner's Dossier, below the temporary folder
  QTest::addColumn<bool>("sousDossierSeul");
  QTest::addColumn<bool>("rien");

  // The name only serves to designate a folder: the build reads the folder that holds it, whether
  // such a file exists or not. A name without an extension comes back from the dialog with ".txt"
  // added.
  QTest::newRow("suggested name, no such file") << "src/sans"
                                                << "src/sans.txt"
                                                << "src/" << false << false;
  QTest::newRow("existing other file") << "src/lisez.txt"
                                       << "src/lisez.txt"
                                       << "src/" << false << false;
  QTest::newRow("existing source file") << "src/a.pas"
                                        << "src/a.pas"
                                        << "src/" << false << false;
  // Choosing a name in src/sous makes that folder the root, so a.pas, one level up, must stay out
  // of the list.
  QTest::newRow("subfolder") << "src/sous/x.doc"
                             << "src/sous/x.doc"
                             << "src/sous/" << true << false;
  QTest::newRow("folder that does not exist") << "nulle/part/sans"
                                              << "nulle/part/sans.txt"
                                              << "nulle/part/" << false << true;
}

void TestFenetre::construction() {
  QFETCH(QString, choisi);
  QFETCH(QString, confirme);
  QFETCH(QString, racine);
  QFETCH(bool, sousDossierSeul);
  QFETCH(bool, rien);

  Ecrit("src/a.pas", SourcePascal(Declarations("A", 2)));
  Ecrit("src/lisez.txt", SourcePascal(Declarations("Texte", 1)));
  Ecrit("src/sous/c.pas", SourcePascal(Declarations("C", 1)));
  std::vector<std::string> attendu = EntreesDe("c.pas", "C", 1);
  if (!sousDossierSeul) attendu = Joint({EntreesDe("a.pas", "A", 2), attendu});
  if (rien) attendu.clear();

  Recolte(Chemin(choisi));

  QCOMPARE(Liste(EntreesListe()), Liste(attendu));
  QCOMPARE(Hote(form_->OpenDialog1->FileName), Chemin(confirme));
  QCOMPARE(QString::fromStdString(form_->ScruteDossier1->Dossier), Chemin(racine));
  QCOMPARE(form_->Label1->text(), rien ? QString() : QString::number(attendu.size()));
  QCOMPARE(form_->Label2->text(), rien ? QString() : QString::fromStdString(attendu.back()));
  QCOMPARE(erreurs_, QStringList());
}

void TestFenetre::constructionAnnulee() {
  Ecrit("src/a.pas", SourcePascal(Declarations("A", 2)));
  // An entry that was there before shows that cancelling neither clears the list nor adds to it.
  form_->RichEdit1->Liste().Append("avant");
  const auto vu = AnnuleDialogue();
  Clique(form_->ButtonErtablissementDeLaListe);
  // Without this check the test would also pass if the click opened no dialog at all, since
  // everything below describes an unchanged state.
  QVERIFY(vu->vu);
  QCOMPARE(Liste(EntreesListe()), QStringList{"avant"});
  QCOMPARE(form_->Label1->text(), QString());
  QCOMPARE(form_->Label2->text(), QString());
  QCOMPARE(form_->ScruteDossier1->Dossier, std::string("/"));
  QCOMPARE(Hote(form_->OpenDialog1->FileName), QStringLiteral("sans"));
}

// What the build dialog remembers (its settings at first use are a row of
// tst_listes' dialogues), and a second build of the same folder, which appends.
void TestFenetre::dialogueDeRecolte() {
  Ecrit("src/a.pas", SourcePascal(Declarations("A", 2)));
  const auto premier = RepondDialogue(Chemin("src/sans"));
  Clique(form_->ButtonErtablissementDeLaListe);
  QVERIFY(premier->vu);

  const auto second = RepondDialogue(Chemin("src/a.pas"));
  Clique(form_->ButtonErtablissementDeLaListe);
  QVERIFY(second->vu);
  QCOMPARE(second->dossier, Chemin("src"));
  QCOMPARE(second->nom, QStringLiteral("sans.txt"));
  QCOMPARE(Hote(form_->OpenDialog1->FileName), Chemin("src/a.pas"));
  const auto une = EntreesDe("a.pas", "A", 2);
  QCOMPARE(Liste(EntreesListe()), Liste(Joint({une, une})));
}

// During a build the labels show the count in digits and the last entry,
// painted at most once a frame: when a frame has passed at each end of a
// file, both are painted with its final texts before the next file is
// read; when the clock stands still, only the first entry and the build's
// end are painted. The list pane does not paint while one file is read,
// and paints between two files.
void TestFenetre::etiquettesPendantRecolte_data() {
  QTest::addColumn<bool>("imageParLecture");
  QTest::newRow("a frame passes at every reading of the clock") << true;
  QTest::newRow("the clock stands still") << false;
}

void TestFenetre::etiquettesPendantRecolte() {
  QFETCH(bool, imageParLecture);
  auto instant = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::hours(1));
  form_->Logique().SetHorloge([instant, imageParLecture] {
    if (imageParLecture) *instant += vorsil::TEtiquetteStatut::kImage;
    return *instant;
  });
  Ecrit("src/a.pas", SourcePascal(Declarations("A", 2)));
  Ecrit("src/b.pas", SourcePascal(Declarations("B", 3)));
  Ecrit("src/c.pas", SourcePascal({}));
  Ecrit("src/d.pas", SourcePascal(Declarations("D", 1)));
  const auto attendu =
      Joint({EntreesDe("a.pas", "A", 2), EntreesDe("b.pas", "B", 3), EntreesDe("d.pas", "D", 1)});
  // The count and the last entry at the end of each file that adds entries,
  // or at the first entry and the end when no frame ever ends.
  const std::vector<std::size_t> finsDeFichier =
      imageParLecture ? std::vector<std::size_t>{2, 5, 6} : std::vector<std::size_t>{1, 6};

  struct TPeint {
    QObject* label;
    QString texte;
    int dessinsListe;
  };
  std::vector<TPeint> peints;
  struct TEspion : QObject {
    std::function<void(QObject*)> surPeinture;
    bool eventFilter(QObject* cible, QEvent* event) override {
      if (event->type() == QEvent::Paint) surPeinture(cible);
      return false;
    }
  } espion;
  espion.surPeinture = [&](QObject* label) {
    peints.push_back(
        {label, qobject_cast<QLabel*>(label)->text(), form_->RichEdit1->NombreDessins()});
  };
  form_->Label1->installEventFilter(&espion);
  form_->Label2->installEventFilter(&espion);
  Recolte(Chemin("src/sans"));
  form_->Label1->removeEventFilter(&espion);
  form_->Label2->removeEventFilter(&espion);
  QCOMPARE(Liste(EntreesListe()), Liste(attendu));

  // For each file, the first moment both labels were painted with its end.
  std::vector<std::size_t> moments;
  for (const std::size_t n : finsDeFichier) {
    const QString compte = QString::number(n);
    const QString entree = QString::fromStdString(attendu[n - 1]);
    const std::size_t depuis = moments.empty() ? 0 : moments.back();
    std::size_t vu1 = peints.size(), vu2 = peints.size();
    for (std::size_t j = depuis; j < peints.size(); ++j) {
      if (peints[j].label == form_->Label1 && peints[j].texte == compte) vu1 = std::min(vu1, j);
      if (peints[j].label == form_->Label2 && peints[j].texte == entree) vu2 = std::min(vu2, j);
    }
    QVERIFY2(vu1 < peints.size() && vu2 < peints.size(), qPrintable(entree));
    moments.push_back(std::max(vu1, vu2));
  }
  for (const TPeint& peint : peints) {
    if (peint.label != form_->Label1) continue;
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]*$")).match(peint.texte).hasMatch(),
             qPrintable(peint.texte));
  }
  for (std::size_t i = 1; i < moments.size(); ++i) {
    QVERIFY2(peints[moments[i]].dessinsListe > peints[moments[i - 1]].dessinsListe,
             qPrintable(QString::number(i)));
  }
  if (!imageParLecture) QCOMPARE(peints.size(), std::size_t{4});
}

// A source file that cannot be opened ends the build there, with the I/O
// message in the error box; what was gathered stays, the program goes on.
void TestFenetre::erreurDeLecture() {
  Ecrit("src/a.pas", SourcePascal(Declarations("A", 1)));
  QVERIFY(QFile::link(Chemin("src/nulle-part.pas"), Chemin("src/b.pas")));
  Ecrit("src/c.pas", SourcePascal(Declarations("C", 1)));
  Recolte(Chemin("src/sans"));
  QCOMPARE(erreurs_, QStringList{Q(vorsil::MessageEntreeSortie(2))});
  QCOMPARE(Liste(EntreesListe()), Liste(EntreesDe("a.pas", "A", 1)));
  QCOMPARE(form_->Label1->text(), QStringLiteral("1"));

  form_->Edit1->setText(QStringLiteral("a1"));
  Clique(form_->BitBtnChercheUnit);
  QCOMPARE(Liste(EntreesResultats()), Liste(EntreesDe("a.pas", "A", 1)));
}

// -- Commands inside the event pump of a build -----------------------------

// One command run inside the pump of a build of five files, once the list
// holds four entries: what it does, and what the build then leaves.
struct TCasPendant {
  const char* nom;
  // Gets the test object as an argument because the table is static and built outside the class; a
  // lambda there has no `this` to capture.
  std::function<void(TestFenetre&)> commande;
  // The list at the end, from `deux` (the entries before) and `reste`
  // (those after), `g` being the entries of autre/g.pas.
  std::function<std::vector<std::string>(const std::vector<std::string>& deux,
                                         const std::vector<std::string>& reste,
                                         const std::vector<std::string>& g)>
      final;
  bool resultats;        // the results pane holds `deux`
  bool sauve;            // pendant.txt holds `deux`
  bool echecSauvegarde;  // the error box says nulle/part/l.txt cannot be created
};

const std::vector<TCasPendant>& CasPendant() {
  using V = std::vector<std::string>;
  static const auto inchange = [](const V& deux, const V& reste, const V&) {
    return Joint({deux, reste});
  };
  static const std::vector<TCasPendant> cas = {
      {"save writes what was gathered", [](TestFenetre& t) { t.Sauve("pendant.txt"); }, inchange,
       false, true, false},
      {"failed save, the build goes on", [](TestFenetre& t) { t.Sauve("nulle/part/l.txt"); },
       inchange, false, false, true},
      {"clear, the build goes on", [](TestFenetre& t) { t.Clique(t.form_->ButtonEffacerLaListe); },
       [](const V&, const V& reste, const V&) { return reste; }, false, false, false},
      {"load, the build appends after",
       [](TestFenetre& t) {
         RepondDialogue(t.Chemin("charge.txt"));
         t.Clique(t.form_->BitBtnChargerUneListe);
       },
       [](const V&, const V& reste, const V&) {
         return Joint({{"X", "Y"}, reste});
       },
       false, false, false},
      {"search sees what was gathered",
       [](TestFenetre& t) {
         t.form_->Edit1->setText("unit f");
         t.Clique(t.form_->BitBtnChercheUnit);
       },
       inchange, true, false, false},
      {"second build runs whole inside", [](TestFenetre& t) { t.Recolte(t.Chemin("autre/sans")); },
       [](const V& deux, const V& reste, const V& g) {
         return Joint({deux, g, reste});
       },
       false, false, false},
  };
  return cas;
}

void TestFenetre::commandePendantRecolte_data() {
  QTest::addColumn<int>("cas");
  for (std::size_t i = 0; i < CasPendant().size(); ++i) {
    QTest::newRow(CasPendant()[i].nom) << static_cast<int>(i);
  }
}

void TestFenetre::commandePendantRecolte() {
  QFETCH(int, cas);
  const TCasPendant& ligne = CasPendant()[static_cast<std::size_t>(cas)];
  const std::vector<std::string> cinq = ArbreDeCinq();
  const std::vector<std::string> deux(cinq.begin(), cinq.begin() + 4);
  const std::vector<std::string> reste(cinq.begin() + 4, cinq.end());
  Ecrit("charge.txt", "X\r\nY\r\n");
  Ecrit("autre/g.pas", SourcePascal(Declarations("G", 1)));

  bool faite = false;
  bool toutActif = true;
  PendantRecolte(4, [&] {
    faite = true;
    for (QWidget* controle : form_->findChildren<QWidget*>()) toutActif &= controle->isEnabled();
    ligne.commande(*this);
  });
  Recolte(Chemin("src/sans"));
  QVERIFY(faite);
  QVERIFY(toutActif);

  const std::vector<std::string> final = ligne.final(deux, reste, EntreesDe("g.pas", "G", 1));
  QCOMPARE(Liste(EntreesListe()), Liste(final));
  QCOMPARE(Liste(EntreesResultats()), ligne.resultats ? Liste(deux) : QStringList());
  if (ligne.sauve) QCOMPARE(Lit(Chemin("pendant.txt")), Texte(deux));
  const QString absent =
      Q(std::string(vorsil::messages::kImpossibleCreer) + Chemin("nulle/part/l.txt").toStdString());
  QCOMPARE(erreurs_, ligne.echecSauvegarde ? QStringList{absent} : QStringList());
  QCOMPARE(form_->Label1->text(), QString::number(final.size()));
}

// A command that only the pump's pass over the whole queue delivers (a
// timer's, as a click that comes through the window system) runs during a
// build, between two files, once that pass falls due; the build goes on.
// The pump's clock moves half an interval at each reading, so the whole
// queue is handled at every second pump.
void TestFenetre::commandeDeLaFileEntierePendantRecolte() {
  const std::vector<std::string> cinq = ArbreDeCinq();
  auto instant = std::make_shared<std::chrono::steady_clock::time_point>();
  form_->Pompe().SetHorloge(
      [instant] { return *instant += vorsil::qt::TPompeQt::kIntervalle / 2; });
  std::size_t entreesAvant = 0;
  bool faite = false;
  QTimer minuterie;
  minuterie.setSingleShot(true);
  QObject::connect(&minuterie, &QTimer::timeout, [&] {
    faite = true;
    entreesAvant = form_->RichEdit1->Liste().Count();
    Clique(form_->ButtonEffacerLaListe);
  });
  PendantRecolte(4, [&] { minuterie.start(0); });
  Recolte(Chemin("src/sans"));
  QVERIFY(faite);
  QVERIFY2(entreesAvant >= 4 && entreesAvant < cinq.size(),
           qPrintable(QString::number(entreesAvant)));
  const std::vector<std::string> reste(cinq.begin() + static_cast<std::ptrdiff_t>(entreesAvant),
                                       cinq.end());
  QCOMPARE(Liste(EntreesListe()), Liste(reste));
}

// Closing the window during a build: the walk goes on, the window stays
// and answers commands until it ends, then the program ends.
void TestFenetre::fermeturePendantRecolte() {
  const std::vector<std::string> cinq = ArbreDeCinq();
  bool visibleApresFermeture = false;
  std::size_t entreesALaFin = 0;
  PendantRecolte(4, [&] {
    form_->close();
    visibleApresFermeture = form_->isVisible();
    QMetaObject::invokeMethod(
        form_.get(),
        [&] {
          form_->Edit1->setText("F1_");
          Clique(form_->BitBtnChercheUnit);
        },
        Qt::QueuedConnection);
  });
  QObject::connect(qApp, &QGuiApplication::lastWindowClosed, form_.get(),
                   [&] { entreesALaFin = form_->RichEdit1->Liste().Count(); });
  QTimer::singleShot(0, form_.get(), [this] { Recolte(Chemin("src/sans")); });
  QTimer garde;  // ends a loop that the close failed to end
  garde.setSingleShot(true);
  QObject::connect(&garde, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  garde.start(20000);
  QCOMPARE(QCoreApplication::exec(), 0);
  QVERIFY(visibleApresFermeture);
  QCOMPARE(entreesALaFin, cinq.size());
  QCOMPARE(EntreesResultats().size(), std::size_t(2));
  QVERIFY(!form_->isVisible());
}

VORSIL_TEST_FENETRE_MAIN(TestFenetre)
#include "tst_fenetre.moc"
