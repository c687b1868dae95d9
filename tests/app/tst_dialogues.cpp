// The file dialogs and the error box as the toolkit shows them: they read
// no file to list a folder, speak the user's language, keep nothing for
// the next run, and the error box shows its whole caption.
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "FenetreTest.h"
#include "Garde.h"
#include "MaisonTemporaire.h"
#include "ReponseDialogue.h"
#include "TraductionsQt.h"
#include "app/BoiteErreur.h"

namespace {

enum TGenre { kFichier, kTube, kPeripherique };

// The names of the entries that were opened or read in the folder that the
// inotify descriptor `surveillance` watches; the folder itself does not
// count.
QStringList Ouverts(int surveillance) {
  QStringList noms;
  alignas(inotify_event) char tampon[4096];
  for (;;) {
    const ssize_t lus = read(surveillance, tampon, sizeof tampon);
    if (lus <= 0) return noms;
    for (ssize_t i = 0; i < lus;) {
      const auto* evenement = reinterpret_cast<const inotify_event*>(tampon + i);
      if (evenement->len > 0 && (evenement->mask & IN_ISDIR) == 0) {
        noms << QFile::decodeName(evenement->name);
      }
      i += static_cast<ssize_t>(sizeof(inotify_event) + evenement->len);
    }
  }
}

// The type the dialog's model shows for `chemin`, once it shows one, for
// up to 10 s; empty when it shows none by then.
QString TypeMontre(QFileDialog& dialogue, const QString& chemin) {
  auto* modele = dialogue.findChild<QFileSystemModel*>();
  if (modele == nullptr) return {};
  QString type;
  static_cast<void>(QTest::qWaitFor(
      [&] {
        const QModelIndex index = modele->index(chemin);
        type = index.isValid() ? modele->type(index) : QString();
        return !type.isEmpty();
      },
      10000));
  return type;
}

// Records each folder the dialog's model has gathered in full: its
// entries' types and icons fetched (QFileSystemModel::directoryLoaded).
class TChargements {
 public:
  explicit TChargements(QFileDialog& dialogue)
      : charges_(dialogue.findChild<QFileSystemModel*>(), &QFileSystemModel::directoryLoaded) {}
  // Waits, for up to 10 s, until `dossier` has been gathered; false if not.
  bool Attend(const QString& dossier) {
    return QTest::qWaitFor(
        [&] {
          for (const QList<QVariant>& charge : charges_) {
            if (QDir(charge.at(0).toString()) == QDir(dossier)) return true;
          }
          return false;
        },
        10000);
  }

 private:
  QSignalSpy charges_;
};

// The texts of the buttons of a file dialog's button box, without the
// mnemonic marks, which the dialog sets or drops as the name field changes.
QStringList TextesBoutons(QFileDialog& dialogue) {
  QStringList textes;
  if (auto* boites = dialogue.findChild<QDialogButtonBox*>()) {
    for (QAbstractButton* bouton : boites->buttons()) textes << bouton->text().remove(u'&');
  }
  return textes;
}

}  // namespace

class TestDialogues : public TFenetreTest {
  Q_OBJECT

 private slots:
  void init() { Ouvre(); }
  void cleanup() { Ferme(); }

  void sansLecture_data();
  void sansLecture();
  void dossierProc_data();
  void dossierProc();

  void traductions_data();
  void traductions();
  void traductionsDuSysteme();

  void aucunEtatConserve();
  void dialoguesLiberes();

  void largeurBoiteErreur_data();
  void largeurBoiteErreur();

 private:
  // Creates `nom` in the folder "vu" as an entry of kind `genre`.
  bool CreeEntree(const QString& nom, TGenre genre);
  // The buttons of the build dialog, shown under the translations loaded,
  // and the type it shows for a folder.
  QStringList TextesRecolte();
  // Each of the three dialogs once, the load one cancelled once too: loads
  // liste.txt, saves it as copie.txt, builds from src.
  void LesTroisDialogues();
};

bool TestDialogues::CreeEntree(const QString& nom, TGenre genre) {
  const QByteArray chemin = QFile::encodeName(Chemin(QStringLiteral("vu/") + nom));
  QDir().mkpath(Chemin(QStringLiteral("vu")));
  switch (genre) {
    case kFichier:
      Ecrit(QStringLiteral("vu/") + nom, "unit u;\r\n");
      return true;
    case kTube:
      return mkfifo(chemin.constData(), 0600) == 0;
    case kPeripherique:
      return mknod(chemin.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
  }
  return false;
}

QStringList TestDialogues::TextesRecolte() {
  QDir().mkpath(Chemin("sous"));
  QStringList textes;
  AgitSurDialogue([&](QFileDialog& dialogue) {
    textes = TextesBoutons(dialogue);
    dialogue.setDirectory(dossier_->path());
    textes << TypeMontre(dialogue, Chemin("sous"));
  });
  Clique(form_->ButtonErtablissementDeLaListe);
  return textes;
}

// -- Listing a folder reads no file ----------------------------------------

void TestDialogues::sansLecture_data() {
  QTest::addColumn<QString>("nom");
  QTest::addColumn<int>("genre");
  QTest::newRow("file whose name says nothing") << "donnees" << int(kFichier);
  QTest::newRow("file with an extension") << "unite.pas" << int(kFichier);
  QTest::newRow("FIFO") << "tube" << int(kTube);
  QTest::newRow("character device") << "zero" << int(kPeripherique);
}

// The dialog lists the entry with a type, and neither opens nor reads it:
// a read would block on a FIFO or a device such as /proc/kmsg.
void TestDialogues::sansLecture() {
  QFETCH(QString, nom);
  QFETCH(int, genre);
  if (!CreeEntree(nom, static_cast<TGenre>(genre))) {
    QSKIP("cannot create the entry here (a device needs root)");
  }
  const int surveillance = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  QVERIFY(surveillance >= 0);
  QVERIFY(inotify_add_watch(surveillance, QFile::encodeName(Chemin("vu")).constData(),
                            IN_OPEN | IN_ACCESS) >= 0);
  QString type;
  bool charge = false;
  {
    const TGarde garde(60, "listing a folder with a FIFO and a device");
    AgitSurDialogue([&](QFileDialog& dialogue) {
      TChargements chargements(dialogue);
      dialogue.setDirectory(Chemin("vu"));
      type = TypeMontre(dialogue, Chemin("vu/") + nom);
      charge = chargements.Attend(Chemin("vu"));  // all the model does for the folder
    });
    Clique(form_->ButtonErtablissementDeLaListe);
  }
  const QStringList ouverts = Ouverts(surveillance);
  close(surveillance);
  QVERIFY2(!type.isEmpty(), "the dialog did not list the entry");
  QVERIFY2(charge, "the dialog's model did not end gathering the folder within 10 s");
  QCOMPARE(ouverts, QStringList());
}

void TestDialogues::dossierProc_data() {
  QTest::addColumn<bool>("tape");
  QTest::newRow("shown") << false;
  QTest::newRow("typed into the name field") << true;
}

// /proc lists at once, kmsg included, in a dialog shown there and in one
// where "/proc/" is typed; as root a read of /proc/kmsg waits for the
// kernel's next message, so a dialog that reads it never returns.
void TestDialogues::dossierProc() {
  QFETCH(bool, tape);
  if (!QFileInfo::exists("/proc/kmsg")) QSKIP("no /proc/kmsg here");
  QString type;
  bool charge = false;
  {
    const TGarde garde(60, "listing /proc");
    AgitSurDialogue([&](QFileDialog& dialogue) {
      TChargements chargements(dialogue);
      if (tape) {
        auto* nom = dialogue.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (nom == nullptr) return;
        nom->setFocus();
        nom->clear();
        QTest::keyClicks(nom, QStringLiteral("/proc/"));
      } else {
        dialogue.setDirectory(QStringLiteral("/proc"));
      }
      type = TypeMontre(dialogue, QStringLiteral("/proc/kmsg"));
      charge = chargements.Attend(QStringLiteral("/proc"));
    });
    Clique(form_->ButtonErtablissementDeLaListe);
  }
  QVERIFY2(!type.isEmpty(), "the dialog did not list /proc/kmsg");
  QVERIFY2(charge, "the dialog's model did not end gathering /proc within 10 s");
}

// -- The toolkit's texts in the user's language ----------------------------

void TestDialogues::traductions_data() {
  QTest::addColumn<QLocale>("langue");
  QTest::addColumn<QStringList>("textes");  // the buttons, then a folder's type
  QTest::newRow("French") << QLocale(QLocale::French, QLocale::France)
                          << QStringList{"Ouvrir", "Annuler", "Dossier"};
  QTest::newRow("Canadian French")
      << QLocale(QLocale::French, QLocale::Canada) << QStringList{"Ouvrir", "Annuler", "Dossier"};
  QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates)
                           << QStringList{"Open", "Cancel", "Folder"};
}

void TestDialogues::traductions() {
  QFETCH(QLocale, langue);
  QFETCH(QStringList, textes);
  const auto traductions = vorsil::qt::ChargeTraductionsQt(langue);
  QCOMPARE(traductions != nullptr, langue.language() == QLocale::French);
  QCOMPARE(TextesRecolte(), textes);
}

// As the program starts, French whatever the environment: the C locale,
// no locale at all, French (tst_dialogues_c, _sans_langue and _fr run this
// under each). The build dialog and the search field's context menu.
void TestDialogues::traductionsDuSysteme() {
  struct TRetablit {
    QLocale avant;
    ~TRetablit() { QLocale::setDefault(avant); }
  } retablit;
  const auto traductions = vorsil::qt::InstalleFrancais();
  QVERIFY(traductions != nullptr);
  QCOMPARE(TextesRecolte(), (QStringList{"Ouvrir", "Annuler", "Dossier"}));
  const std::unique_ptr<QMenu> menu(form_->Edit1->createStandardContextMenu());
  QStringList actions;
  for (const QAction* action : menu->actions()) {
    if (!action->isSeparator()) {
      actions << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    }
  }
  QVERIFY2(actions.contains(QStringLiteral("Coller")), qPrintable(actions.join(", ")));
  QVERIFY2(!actions.contains(QStringLiteral("Paste")), qPrintable(actions.join(", ")));
}

// -- Nothing kept for the next run -----------------------------------------

void TestDialogues::LesTroisDialogues() {
  const QString liste = Ecrit("liste.txt", "a\r\n");
  RepondDialogue(liste);
  Clique(form_->BitBtnChargerUneListe);
  AnnuleDialogue();
  Clique(form_->BitBtnChargerUneListe);
  RepondDialogue(Chemin("copie.txt"));
  Clique(form_->BitBtnAuverLaListe);
  RepondDialogue(Chemin("src/sans"));
  Clique(form_->ButtonErtablissementDeLaListe);
}

// The three dialogs, confirmed and cancelled, write nothing into the
// user's configuration, where the toolkit keeps its dialogs' history.
void TestDialogues::aucunEtatConserve() {
  const QString configuration = TMaisonTemporaire::DossierConfiguration();
  QVERIFY2(configuration.startsWith(QDir::tempPath()), qPrintable(configuration));
  LesTroisDialogues();
  QCOMPARE(Lit(Chemin("copie.txt")), std::string("a\r\n"));
  const QStringList laisses =
      QDir(configuration).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  QCOMPARE(laisses, QStringList());
}

// Every dialog that a command showed, confirmed or cancelled, is freed once
// the command has returned to the event loop: none stays behind with its
// model's thread and file-system watcher.
void TestDialogues::dialoguesLiberes() {
  LesTroisDialogues();
  const auto restes = [] {
    QStringList chemins;
    for (QWidget* widget : QApplication::allWidgets()) {
      if (auto* dialogue = qobject_cast<QFileDialog*>(widget)) {
        chemins << dialogue->selectedFiles().value(0);
      }
    }
    return chemins;
  };
  QTRY_COMPARE(restes(), QStringList());
}

// -- The error box ---------------------------------------------------------

void TestDialogues::largeurBoiteErreur_data() {
  QTest::addColumn<QString>("message");
  QTest::newRow("one letter") << "x";
  QTest::newRow("short message") << Q("Erreur E/S 5");
  QTest::newRow("long message") << QString(300, u'm');
}

// The title bar holds the whole caption beside its icon and buttons (at
// least 100 pixels of them), however short or long the message.
void TestDialogues::largeurBoiteErreur() {
  QFETCH(QString, message);
  vorsil::qt::BoiteErreur() = vorsil::qt::AfficheBoiteErreur;
  int largeur = 0;
  QTimer::singleShot(0, [&] {
    auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (boite == nullptr) return;
    largeur = boite->width();
    boite->button(QMessageBox::Ok)->click();
  });
  {
    const TGarde garde(60, "the error box");
    vorsil::qt::BoiteErreur()(form_.get(), message);
  }
  const QString titre = QCoreApplication::applicationName();
  const QFontMetrics mesure(QFontDatabase::systemFont(QFontDatabase::TitleFont));
  QVERIFY2(largeur >= mesure.horizontalAdvance(titre) + 100, qPrintable(QString::number(largeur)));
}

VORSIL_TEST_FENETRE_MAIN(TestDialogues)
#include "tst_dialogues.moc"
