// The window's figures, on whatever Qt platform is set (run.sh uses
// offscreen): the harvest of a source tree through the window (labels
// painted after every entry) against the same harvest as the command-line
// tool runs it, in the same process; the load of a list of 100,000 entries
// and a search over it that matches 10,000; a harvest that appends 100,000
// entries; 10,000 appends one at a time outside a batch; the load of 1,000,000 entries with the
// memory it takes; copy, cut and paste of the whole of them through the clipboard; one paint of the
// list pane and one character typed, over the 1,000,000 entries.
// Each time is the median of several runs, from the moment the dialog is
// confirmed to the end of the command and of the repaint that follows it.
// The harvest through the window is also run in turn with the command-line
// tool's `vorsil harvest --jobs 1` as a process of its own ($VORSIL_RUNS
// pairs, default 15); --harvest stops after the harvest figures.
//   bench_fenetre [--harvest] [DOSSIER]   (default $VORSIL_ARBRE or /usr/share/fpcsrc/3.2.2)

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "AnalyseFichier.h"
#include "EditeurListe.h"
#include "EtiquetteMuette.h"
#include "ListeApi.h"
#include "Plateforme.h"
#include "ReglagesRecolte.h"
#include "ScruteDossier.h"
#include "app/BoiteErreur.h"
#include "app/PaneListe.h"
#include "app/VorsilUnit1.h"
#include "app/VorsilUnitAide.h"

using namespace vorsil::qt;  // NOLINT(google-build-using-namespace)

namespace {

using THorloge = std::chrono::steady_clock;

double Ms(THorloge::duration duree) {
  return std::chrono::duration<double, std::milli>(duree).count();
}

double Mediane(std::vector<double> valeurs) {
  std::sort(valeurs.begin(), valeurs.end());
  return valeurs[valeurs.size() / 2];
}

// Resident memory of the process (VmRSS) or its peak (VmHWM), in MB.
double MemoireMo(const char* champ) {
  std::ifstream statut("/proc/self/status");
  std::string ligne;
  while (std::getline(statut, ligne)) {
    if (ligne.rfind(champ, 0) == 0) return std::atof(ligne.c_str() + std::strlen(champ)) / 1024.0;
  }
  return 0;
}

// The harvest as the command-line tool runs it: no event pump, no labels.
double RecolteSansFenetre(const std::string& dossier, std::size_t& entrees) {
  auto listage = vorsil::SystemeListageHote();
  auto ouvreur = vorsil::OuvreurFichiersHote();
  vorsil::TEtiquetteMuette compte, derniere;
  vorsil::TListeApi liste;
  vorsil::TScruteDossier scrute(*listage);
  scrute.Dossier = dossier;
  vorsil::RegleRecolte(scrute);
  scrute.OnFichier = [&](vorsil::TScruteDossier&, std::string nom) {
    vorsil::AnalyseFichier(nom, *ouvreur, liste, compte, derniere);
  };
  const auto debut = THorloge::now();
  scrute.Execute();
  entrees = liste.Count();
  return Ms(THorloge::now() - debut);
}

// Clicks `bouton`; the file dialog it opens is answered with `chemin`.
// Returns the time from the confirmation to the end of the command and of
// the repaint that follows; the dialog is freed after it.
double CommandeAvecDialogue(QPushButton* bouton, const QString& chemin) {
  THorloge::time_point confirme{};
  QTimer::singleShot(0, [&] {
    auto* dialogue = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialogue == nullptr) std::abort();
    for (auto* vue : dialogue->findChildren<QAbstractItemView*>()) vue->clearSelection();
    dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(chemin);
    confirme = THorloge::now();
    static_cast<QDialog*>(dialogue)->accept();
  });
  bouton->click();
  QCoreApplication::processEvents();
  const double temps = Ms(THorloge::now() - confirme);
  // The dialog, freed by the event loop once the command has returned (the
  // program's loop does it after the click), untimed.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return temps;
}

double Commande(QPushButton* bouton) {
  const auto debut = THorloge::now();
  bouton->click();
  QCoreApplication::processEvents();
  return Ms(THorloge::now() - debut);
}

// A list file of `n` entries, one in ten holding "MoveFile".
QString EcritListe(const QTemporaryDir& dossier, int n) {
  const QString chemin = dossier.filePath(QStringLiteral("liste%1.txt").arg(n));
  std::ofstream sortie(QFile::encodeName(chemin).constData(), std::ios::binary);
  char ligne[160];
  for (int i = 0; i < n; ++i) {
    const char* nom = (i % 10 == 0) ? "MoveFile" : "CopyFile";
    std::snprintf(ligne, sizeof ligne,
                  "Unit Windows%d.pas; function %s%07d(lpExisting: PChar; lpNew: PChar): BOOL; "
                  "stdcall; external kernel32;\r\n",
                  i % 97, nom, i);
    sortie << ligne;
  }
  return chemin;
}

// `fichiers` unit sources of `parFichier` external declarations each.
QString EcritArbre(const QTemporaryDir& dossier, int fichiers, int parFichier) {
  const QString racine = dossier.filePath(QStringLiteral("arbre"));
  for (int f = 0; f < fichiers; ++f) {
    const QString sous = racine + QStringLiteral("/d%1").arg(f / 100);
    QDir().mkpath(sous);
    std::ofstream sortie(QFile::encodeName(sous + QStringLiteral("/u%1.pas").arg(f)).constData(),
                         std::ios::binary);
    sortie << "unit u;\r\ninterface\r\nimplementation\r\n";
    for (int d = 0; d < parFichier; ++d) {
      sortie << "function F" << f << '_' << d << "(a: Integer): BOOL; stdcall; external 'k';\r\n";
    }
    sortie << "end.\r\n";
  }
  return racine;
}

void Ligne(const char* figure, double valeur, const char* unite, const char* cible,
           bool tenue = true) {
  std::printf("  %-58s %10.1f %-3s %-22s %s\n", figure, valeur, unite, cible,
              *cible == '\0' ? "" : (tenue ? "PASS" : "MISS"));
}

void Recoltes(TForm1& form, const std::string& arbre) {
  std::vector<double> sans, avec;
  std::size_t entrees = 0;
  for (int i = 0; i < 5; ++i) sans.push_back(RecolteSansFenetre(arbre, entrees));
  for (int i = 0; i < 5; ++i) {
    form.RichEdit1->Liste().Clear();
    avec.push_back(CommandeAvecDialogue(form.ButtonErtablissementDeLaListe,
                                        QString::fromStdString(arbre + "/sans")));
  }
  const double s = Mediane(sans), a = Mediane(avec);
  std::printf("  tree %s: %zu entries, window list %zu\n", arbre.c_str(), entrees,
              form.RichEdit1->Liste().Count());
  Ligne("harvest through the window", a, "ms", "<= 1500 ms", a <= 1500);
  Ligne("harvest as the command-line tool runs it", s, "ms", "");
  Ligne("window / command-line", a / s, "x", "<= 1.5x", a / s <= 1.5);
}

// The command-line tool's harvest, `vorsil harvest --jobs 1 arbre`, as its
// own process (posix_spawn, which does not copy this process's pages)
// writing to a pipe that is read to the end; the wall time from the start
// to the exit. A failure to start or a non-zero exit stops the benchmark.
double RecolteOutil(const std::string& vorsil, const std::string& arbre) {
  int tube[2];
  if (pipe(tube) != 0) std::abort();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, tube[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, tube[0]);
  posix_spawn_file_actions_addclose(&actions, tube[1]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string a0 = vorsil, a1 = "harvest", a2 = "--jobs", a3 = "1", a4 = arbre;
  char* arguments[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data(), nullptr};
  const auto debut = THorloge::now();
  pid_t pid = 0;
  const int erreur = posix_spawn(&pid, vorsil.c_str(), &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(tube[1]);
  char tampon[65536];
  while (erreur == 0 && read(tube[0], tampon, sizeof tampon) > 0) {
  }
  close(tube[0]);
  int statut = 0;
  if (erreur != 0 || waitpid(pid, &statut, 0) != pid || !WIFEXITED(statut) ||
      WEXITSTATUS(statut) != 0) {
    std::fprintf(stderr, "error: %s harvest ended badly\n", vorsil.c_str());
    std::abort();
  }
  return Ms(THorloge::now() - debut);
}

// The window's harvest against `vorsil harvest --jobs 1` (the tool next to
// this program), run in turn (window, tool, window, ...) so that both see
// the same load: the median of each, its least and most, and the median
// of the pair-by-pair ratios after three pairs that are not counted.
void RecoltesAlternees(TForm1& form, const std::string& arbre) {
  const QString chemin = QCoreApplication::applicationDirPath() + QStringLiteral("/vorsil");
  if (!QFileInfo(chemin).isExecutable()) {
    std::printf("  (no %s: the window against the tool not measured)\n", qPrintable(chemin));
    return;
  }
  const std::string vorsil = QFile::encodeName(chemin).toStdString();
  const char* pairesEnv = std::getenv("VORSIL_RUNS");
  const int paires = pairesEnv != nullptr ? std::max(1, std::atoi(pairesEnv)) : 15;
  std::vector<double> fenetre, outil, rapports;
  for (int i = -3; i < paires; ++i) {
    form.RichEdit1->Liste().Clear();
    const double a = CommandeAvecDialogue(form.ButtonErtablissementDeLaListe,
                                          QString::fromStdString(arbre + "/sans"));
    const double b = RecolteOutil(vorsil, arbre);
    if (i < 0) continue;
    fenetre.push_back(a);
    outil.push_back(b);
    rapports.push_back(a / b);
  }
  const auto [fMin, fMax] = std::minmax_element(fenetre.begin(), fenetre.end());
  const auto [oMin, oMax] = std::minmax_element(outil.begin(), outil.end());
  const double r = Mediane(rapports);
  std::printf(
      "  window %.1f ms (%.1f-%.1f), vorsil harvest --jobs 1 %.1f ms (%.1f-%.1f), %d pairs: "
      "%.2fx\n",
      Mediane(fenetre), *fMin, *fMax, Mediane(outil), *oMin, *oMax, paires, r);
  Ligne("window / vorsil harvest --jobs 1, pair by pair", r, "x", "<= 1.15x", r <= 1.15);
}

void ListeDeCentMille(TForm1& form, const QTemporaryDir& dossier) {
  const QString chemin = EcritListe(dossier, 100000);
  std::vector<double> charge, cherche;
  for (int i = 0; i < 5; ++i) {
    charge.push_back(CommandeAvecDialogue(form.BitBtnChargerUneListe, chemin));
  }
  form.Edit1->setText(QStringLiteral("movefile"));
  for (int i = 0; i < 5; ++i) cherche.push_back(Commande(form.BitBtnChercheUnit));
  const double c = Mediane(charge), r = Mediane(cherche);
  Ligne("load of 100,000 entries", c, "ms", "<= 500 ms", c <= 500);
  std::printf("  search matches: %zu\n", form.RichEdit2->Liste().Count());
  Ligne("search of 100,000 entries matching 10,000", r, "ms", "<= 300 ms", r <= 300);
}

double Chronometre(const std::function<void()>& action);

// The supplied list (the complete harvest of the Free Pascal sources):
// its load, a search for "move", a copy of the whole list pane and its
// save, each through the window's own command, median of five.
void ListeFournie(TForm1& form, const QTemporaryDir& dossier) {
  const char* env = std::getenv("VORSIL_LISTE");
  const QString chemin = env != nullptr ? QString::fromLocal8Bit(env)
                                        : QCoreApplication::applicationDirPath() + "/Vorsil.txt";
  if (!QFileInfo::exists(chemin)) {
    std::printf("  the supplied list %s: not measured (absent)\n", qPrintable(chemin));
    return;
  }
  std::vector<double> charge, cherche, copie, sauve;
  for (int i = 0; i < 5; ++i)
    charge.push_back(CommandeAvecDialogue(form.BitBtnChargerUneListe, chemin));
  form.Edit1->setText(QStringLiteral("move"));
  for (int i = 0; i < 5; ++i) cherche.push_back(Commande(form.BitBtnChercheUnit));
  TPaneListe& pane = *form.RichEdit1;
  for (int i = 0; i < 5; ++i) {
    pane.selectAll();
    copie.push_back(Chronometre([&] { pane.copy(); }));
  }
  const QString copieSauvee = dossier.filePath(QStringLiteral("fournie.txt"));
  for (int i = 0; i < 5; ++i)
    sauve.push_back(CommandeAvecDialogue(form.BitBtnAuverLaListe, copieSauvee));
  QFile a(chemin), b(copieSauvee);
  const bool memes =
      a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && a.readAll() == b.readAll();
  std::printf("  %s: %zu entries, %lld bytes; \"move\" finds %zu; saved %s\n", qPrintable(chemin),
              pane.Liste().Count(), static_cast<long long>(QFileInfo(chemin).size()),
              form.RichEdit2->Liste().Count(), memes ? "with the same bytes" : "WITH OTHER BYTES");
  Ligne("supplied list: load", Mediane(charge), "ms", "");
  Ligne("supplied list: search for move", Mediane(cherche), "ms", "");
  Ligne("supplied list: copy of the whole pane", Mediane(copie), "ms", "");
  Ligne("supplied list: save", Mediane(sauve), "ms", "");
}

void RecolteDeCentMille(TForm1& form, const QTemporaryDir& dossier) {
  const QString arbre = EcritArbre(dossier, 1000, 100);
  std::vector<double> avec, sans;
  std::size_t entrees = 0;
  for (int i = 0; i < 3; ++i) sans.push_back(RecolteSansFenetre(arbre.toStdString(), entrees));
  for (int i = 0; i < 3; ++i) {
    form.RichEdit1->Liste().Clear();
    avec.push_back(CommandeAvecDialogue(form.ButtonErtablissementDeLaListe, arbre + "/sans"));
  }
  std::printf("  1,000 files of 100 declarations: %zu entries\n", form.RichEdit1->Liste().Count());
  Ligne("harvest appending 100,000 entries through the window", Mediane(avec), "ms", "<= 500 ms",
        Mediane(avec) <= 500);
  Ligne("the same as the command-line tool runs it", Mediane(sans), "ms", "");
}

void ListeDUnMillion(TForm1& form, const QTemporaryDir& dossier) {
  form.RichEdit1->Liste().Clear();
  form.RichEdit2->Liste().Clear();
  const QString chemin = EcritListe(dossier, 1000000);
  const double avant = MemoireMo("VmRSS:");
  const double temps = CommandeAvecDialogue(form.BitBtnChargerUneListe, chemin);
  const double apres = MemoireMo("VmRSS:");
  std::printf("  1,000,000 entries, %lld bytes: %zu entries loaded\n",
              static_cast<long long>(QFileInfo(chemin).size()), form.RichEdit1->Liste().Count());
  Ligne("load of 1,000,000 entries", temps, "ms", "<= 2000 ms", temps <= 2000);
  Ligne("memory the list then holds (RSS after - before)", apres - avant, "MB", "<= 400 MB",
        apres - avant <= 400);
  Ligne("peak RSS of the run so far", MemoireMo("VmHWM:"), "MB", "");
}

double Chronometre(const std::function<void()>& action) {
  const auto debut = THorloge::now();
  action();
  return Ms(THorloge::now() - debut);
}

// Ctrl+A, then copy, cut and paste of the whole list pane (1,000,000
// entries): each through the system clipboard, as the keys do.
void PressePapiersDUnMillion(TForm1& form) {
  TPaneListe& pane = *form.RichEdit1;
  const std::size_t entrees = pane.Liste().Count();
  const std::size_t octets = pane.Liste().Text().size();
  pane.selectAll();
  const double copie = Chronometre([&] { pane.copy(); });
  const auto caracteres = QGuiApplication::clipboard()->text().size();
  const double coupe = Chronometre([&] { pane.cut(); });
  const std::size_t apresCoupe = pane.Liste().Count();
  const double colle = Chronometre([&] {
    pane.paste();
    QCoreApplication::processEvents();
  });
  std::printf(
      "  clipboard: %lld characters; after the cut %zu entries, after the paste %zu of %zu (%s)\n",
      static_cast<long long>(caracteres), apresCoupe, pane.Liste().Count(), entrees,
      pane.Liste().Text().size() == octets ? "same bytes" : "BYTES DIFFER");
  // The editor alone, over a clipboard in memory, for comparison.
  struct TMemoire : vorsil::IPressePapiers {
    std::string contenu;
    void Ecrit(std::string_view t) override { contenu = t; }
    std::string Lit() override { return contenu; }
  } memoire;
  vorsil::TEditeurListe editeur;
  editeur.SetPressePapiers(&memoire);
  editeur.Liste().RemplaceTexte(pane.Liste().Text());
  editeur.SelectionneTout();
  const double copieSeule = Chronometre([&] { editeur.Copie(); });
  const double coupeSeule = Chronometre([&] { editeur.Coupe(); });
  const double colleSeule = Chronometre([&] { editeur.Colle(); });
  std::printf("  the editor alone: copy %.1f ms, cut %.1f ms, paste %.1f ms\n", copieSeule,
              coupeSeule, colleSeule);
  Ligne("copy of 1,000,000 entries", copie, "ms", "<= 500 ms", copie <= 500);
  Ligne("cut of 1,000,000 entries", coupe, "ms", "<= 500 ms", coupe <= 500);
  Ligne("paste of 1,000,000 entries", colle, "ms", "<= 500 ms", colle <= 500);
}

// 10,000 entries appended to the list pane one at a time, outside any
// batch, then the paint that shows them.
void AjoutsUnParUn(TForm1& form) {
  TPaneListe& pane = *form.RichEdit1;
  std::vector<std::string> entrees;
  for (int i = 0; i < 10000; ++i) {
    entrees.push_back("Unit Windows.pas; function Entree" + std::to_string(i) +
                      "(hWnd: HWND): BOOL; stdcall; external user32;");
  }
  std::vector<double> temps;
  for (int i = 0; i < 5; ++i) {
    temps.push_back(Chronometre([&] {
      pane.Liste().Clear();
      for (const std::string& entree : entrees) pane.Liste().Append(entree);
      QCoreApplication::processEvents();
    }));
  }
  std::printf("  list pane after the appends: %zu entries\n", pane.Liste().Count());
  Ligne("10,000 appends one at a time outside a batch, with the paint", Mediane(temps), "ms", "");
}

// One paint of the whole list pane, scrolled to the middle of 1,000,000
// entries; then one character typed there, with the paint that shows it.
void DessinEtFrappe(TForm1& form) {
  TPaneListe& pane = *form.RichEdit1;
  pane.PlaceCurseur(pane.Liste().DebutDeLigne(pane.Liste().NombreDeLignes() / 2));
  QCoreApplication::processEvents();
  std::vector<double> dessins, frappes;
  for (int i = 0; i < 21; ++i) dessins.push_back(Chronometre([&] { pane.viewport()->repaint(); }));
  for (int i = 0; i < 21; ++i) {
    frappes.push_back(Chronometre([&] {
      QKeyEvent appui(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
      QApplication::sendEvent(&pane, &appui);
      QCoreApplication::processEvents();
    }));
  }
  Ligne("paint of the list pane over 1,000,000 entries", Mediane(dessins), "ms", "<= 5 ms",
        Mediane(dessins) <= 5);
  Ligne("a character typed there, with its paint", Mediane(frappes), "ms", "");
  Ligne("peak RSS of the whole run", MemoireMo("VmHWM:"), "MB", "");
}

// Keeps the figures readable: the offscreen platform's notice, printed at
// every file dialog, is dropped.
void FiltreMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (message.contains(QStringLiteral("propagateSizeHints"))) return;
  std::fprintf(stderr, "%s\n", qPrintable(message));
  if (type == QtFatalMsg) std::abort();
}

}  // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(FiltreMessages);
  QApplication application(argc, argv);
  const bool seuleRecolte = argc > 1 && std::strcmp(argv[1], "--harvest") == 0;
  const bool seuleListe = argc > 1 && std::strcmp(argv[1], "--supplied") == 0;
  const int premier = seuleRecolte || seuleListe ? 2 : 1;
  const char* arbreEnv = std::getenv("VORSIL_ARBRE");
  const std::string arbre =
      argc > premier ? argv[premier] : (arbreEnv != nullptr ? arbreEnv : "/usr/share/fpcsrc/3.2.2");
  vorsil::qt::BoiteErreur() = [](QWidget*, const QString& message) {
    std::fprintf(stderr, "error: %s\n", qPrintable(message));
  };
  QTemporaryDir dossier;
  TForm1 form;
  Form1 = &form;
  TFormAide aide;
  FormAide = &aide;
  form.show();
  QCoreApplication::processEvents();

  std::printf("window figures, platform %s (median of runs)\n",
              qPrintable(QGuiApplication::platformName()));
  if (!seuleListe) {
    Recoltes(form, arbre);
    RecoltesAlternees(form, arbre);
  }
  if (seuleRecolte) return 0;
  ListeFournie(form, dossier);
  if (seuleListe) return 0;
  ListeDeCentMille(form, dossier);
  RecolteDeCentMille(form, dossier);
  AjoutsUnParUn(form);
  ListeDUnMillion(form, dossier);
  PressePapiersDUnMillion(form);
  DessinEtFrappe(form);
  return 0;
}
