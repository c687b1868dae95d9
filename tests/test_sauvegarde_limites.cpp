// Saves at the machine's limits, each in a child process: a file-size
// limit (with SIGXFSZ at its default action), a small disk, rights refused
// to an ordinary user, and signals during a rewrite in place. Whatever
// fails, the old bytes are back whole at their old length, and no
// temporary file or copy is left, except the copy that SIGKILL leaves.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DossierTemporaire.h"
#include "FichierListe.h"
#include "FichierSysteme.h"
#include "OutilsTest.h"
#include "ProcessusEnfant.h"

namespace vorsil {
namespace {

using test::DansUnEnfant;
using test::Joint;
using test::LitFichier;
using test::NomsDans;
using test::TDossierTemporaire;

using test::kAucunGroupe;
using test::kPersonne;

const std::string kErreurFlux = "Erreur \xE0 l'enregistrement du flux";
const std::string kImpossibleCreer =
    "Impossible de cr\xE9"
    "er le fichier ";

// Old list bytes of `taille` bytes, lines of entries.
std::string AncienneListe(std::size_t taille) {
  std::string texte;
  while (texte.size() < taille) texte += "Unit a.pas; procedure P; external 'k';\r\n";
  texte.resize(taille);
  return texte;
}

// A list of about `octets` bytes.
TListeApi GrandeListe(std::size_t octets) {
  TListeApi liste;
  const std::string entree = "Unit grande.pas; function Routine; external 'bibliotheque' name 'R';";
  for (std::size_t n = 0; n < octets; n += entree.size() + 2) liste.Append(entree);
  return liste;
}

// What a file holds compared with `ancien`: "old bytes whole", or its size.
std::string EtatDe(const std::string& chemin, const std::string& ancien) {
  const std::string octets = LitFichier(chemin);
  if (octets == ancien) return "old bytes whole";
  return std::to_string(octets.size()) + " other bytes";
}

// Makes the mount that holds `chemin` private to this process's mount
// namespace, with the mounts under it: the nearest mount point at or above
// `chemin` (in a chroot, "/" need not be one). False when none can be.
bool RendPriveLeMontageDe(std::filesystem::path chemin) {
  for (;;) {
    if (::mount("none", chemin.c_str(), "none", MS_REC | MS_PRIVATE, nullptr) == 0) return true;
    if (chemin == chemin.root_path()) return false;
    chemin = chemin.parent_path();
  }
}

// The case's full disk: a tmpfs of 2 MiB on `dossier`, in a mount
// namespace of the child's own; the reason when it cannot be made.
std::string MonteDisquePlein(const std::string& dossier) {
  if (::geteuid() != 0) return test::kSaut + "needs root to mount a small tmpfs";
  if (::unshare(CLONE_NEWNS) != 0) {
    return test::kSaut + "no mount namespace of its own: " + std::strerror(errno);
  }
  if (!RendPriveLeMontageDe(dossier)) {
    return test::kSaut + "no mount point at or above " + dossier + " can be made private";
  }
  if (::mount("tmpfs", dossier.c_str(), "tmpfs", 0, "size=2m,mode=0777") != 0) {
    return test::kSaut + "cannot mount a tmpfs: " + std::strerror(errno);
  }
  return {};
}

// Why a rewrite in place is needed, or none (the file is replaced by a
// renamed temporary file).
enum class TEnPlace { kAucune, kLienDur, kDossierFerme, kAutreProprietaire };
// The limit that the save meets.
enum class TLimite { kTailleFichier, kDisquePlein };

struct CasLimite : test::TCas {
  TEnPlace enPlace;
  TLimite limite;
  std::size_t ancienne;   // bytes of the old file
  bool etatInutilisable;  // the per-user folder for copies cannot be made
  bool creation;          // "Impossible de créer le fichier %s", else the write's error
};

class LimiteTest : public ::testing::TestWithParam<CasLimite> {};

// In the child: makes the case in `t`, lowers the limit, saves as an
// ordinary user where the case needs it, and says what the save left.
std::string SauveAuxLimites(const CasLimite& cas, const TDossierTemporaire& t) {
  const bool racine = ::geteuid() == 0;
  if (cas.enPlace == TEnPlace::kAutreProprietaire && !racine) {
    return test::kSaut + "needs root to give the file another owner";
  }
  std::string dossier = t / "d";
  ::mkdir(dossier.c_str(), 0777);
  ::chmod(dossier.c_str(), 0777);
  if (cas.limite == TLimite::kDisquePlein) {
    const std::string raison = MonteDisquePlein(dossier);
    if (!raison.empty()) return raison;
  }
  const std::string ancien = AncienneListe(cas.ancienne);
  const std::string fichier = t.Ecrit("d/l.txt", ancien);
  ::chmod(fichier.c_str(), 0666);
  std::string chemin = fichier;
  if (cas.enPlace == TEnPlace::kLienDur) {
    chemin = t / "d/autre.txt";
    if (::link(fichier.c_str(), chemin.c_str()) != 0) return "<no hard link>";
  }
  if (cas.enPlace == TEnPlace::kAutreProprietaire && ::chown(fichier.c_str(), 0, 0) != 0)
    return "<no chown>";
  ::chmod(t.Chemin().c_str(), 0777);
  const std::string etat = t / "etat";
  if (cas.etatInutilisable) t.Ecrit("etat", "");
  ::setenv("XDG_STATE_HOME", etat.c_str(), 1);
  const TListeApi liste = GrandeListe(4u << 20);
  if (cas.enPlace == TEnPlace::kDossierFerme) ::chmod(dossier.c_str(), 0555);
  const bool sansPrivilege = racine && (cas.enPlace == TEnPlace::kDossierFerme ||
                                        cas.enPlace == TEnPlace::kAutreProprietaire);
  if (sansPrivilege && (::setegid(kAucunGroupe) != 0 || ::seteuid(kPersonne) != 0)) {
    return test::kSaut + "cannot save as an ordinary user: " + std::strerror(errno);
  }
  ::signal(SIGXFSZ, SIG_DFL);
  if (cas.limite == TLimite::kTailleFichier) {
    const rlimit limite{1u << 20, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &limite);
  }
  const std::string message = test::MessageDe([&] { SauveListe(liste, chemin); });
  if (sansPrivilege && ::seteuid(0) != 0) return "<root not given back>";
  return message + "\n" + EtatDe(fichier, ancien) + "\n" + Joint(NomsDans(dossier)) + "\n" +
         Joint(NomsDans(etat + "/vorsil"));
}

TEST_P(LimiteTest, FailsWithItsMessageAndPutsTheOldBytesBack) {
  const CasLimite& cas = GetParam();
  TDossierTemporaire t;
  bool saute = false;
  const std::string bilan = DansUnEnfant([&] { return SauveAuxLimites(cas, t); }, saute);
  ::chmod((t / "d").c_str(), 0777);  // so that the folder can be removed
  if (saute) GTEST_SKIP() << bilan;
  const std::string chemin = t / (cas.enPlace == TEnPlace::kLienDur ? "d/autre.txt" : "d/l.txt");
  const std::string noms = cas.enPlace == TEnPlace::kLienDur ? "autre.txt l.txt" : "l.txt";
  // The per-user folder is made, and left empty, only where the copy went there.
  const std::string copies =
      cas.enPlace == TEnPlace::kDossierFerme && !cas.etatInutilisable ? "" : "<absent>";
  const std::string message = cas.creation ? kImpossibleCreer + chemin : kErreurFlux;
  EXPECT_EQ(bilan, message + "\nold bytes whole\n" + noms + "\n" + copies);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LimiteTest,
    ::testing::Values(
        CasLimite{"AReplacedFileOverTheFileSizeLimit", TEnPlace::kAucune, TLimite::kTailleFichier,
                  5000, false, false},
        CasLimite{"AHardLinkedFileOverTheFileSizeLimit", TEnPlace::kLienDur,
                  TLimite::kTailleFichier, 5000, false, false},
        CasLimite{"ACopyOverTheFileSizeLimitFailsBeforeTheFileIsTouched", TEnPlace::kLienDur,
                  TLimite::kTailleFichier, 1500000, false, false},
        CasLimite{"AFileInAFolderThatTakesNoNewFileOverTheFileSizeLimit", TEnPlace::kDossierFerme,
                  TLimite::kTailleFichier, 5000, false, false},
        CasLimite{"AFileOfAnotherOwnerOverTheFileSizeLimit", TEnPlace::kAutreProprietaire,
                  TLimite::kTailleFichier, 5000, false, false},
        CasLimite{"AReplacedFileOnAFullDisk", TEnPlace::kAucune, TLimite::kDisquePlein, 37, false,
                  false},
        CasLimite{"AHardLinkedFileOnAFullDisk", TEnPlace::kLienDur, TLimite::kDisquePlein, 37,
                  false, false},
        CasLimite{"ACopyThatDoesNotFitFailsBeforeTheFileIsTouched", TEnPlace::kLienDur,
                  TLimite::kDisquePlein, 1200000, false, false},
        CasLimite{"NoPlaceForACopyFailsBeforeTheFileIsTouched", TEnPlace::kDossierFerme,
                  TLimite::kTailleFichier, 5000, true, true}),
    test::NomDeCas());

// Waits 5 s at most for `enfant` to end; kills it past that and says so.
bool AttendFin(pid_t enfant, int& etat) {
  for (int n = 0; n < 500; ++n) {
    if (::waitpid(enfant, &etat, WNOHANG) == enfant) return true;
    ::usleep(10000);
  }
  ::kill(enfant, SIGKILL);
  ::waitpid(enfant, &etat, 0);
  return false;
}

struct CasSignal : test::TCas {
  int signal;
  bool pendantCopie;       // sent while the copy is made, else while the file is rewritten
  bool parPieces = false;  // the text fed in pieces first (the tool's save), kept aside
};

class SignalEnPlaceTest : public ::testing::TestWithParam<CasSignal> {};

// A child rewrites a hard-linked file in place; at the chosen moment it is
// stopped, sent the signal and let go on. SIGINT, SIGTERM and SIGHUP end it
// with the old bytes back and nothing left beside; after SIGKILL the copy
// beside the file, named after it, holds the old bytes whole.
TEST_P(SignalEnPlaceTest, PutsTheOldBytesBackOrLeavesTheirCopy) {
  const CasSignal& cas = GetParam();
  {
    // A rewrite in place in this process first, as a window saves twice:
    // the child must still know its own thread as the writer.
    TDossierTemporaire avant;
    const std::string premier = avant.Ecrit("p.txt", "p\r\n");
    ASSERT_EQ(::link(premier.c_str(), (avant / "q.txt").c_str()), 0);
    SauveListe(GrandeListe(100), premier);
  }
  TDossierTemporaire t;
  const std::string ancien = AncienneListe(cas.pendantCopie ? 64u << 20 : 1000);
  const std::string fichier = t.Ecrit("l.txt", ancien);
  ASSERT_EQ(::link(fichier.c_str(), (t / "autre.txt").c_str()), 0);
  const TListeApi liste = GrandeListe(64u << 20);
  const int veille = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(veille, 0);
  ASSERT_GE(cas.pendantCopie ? ::inotify_add_watch(veille, t.Chemin().c_str(), IN_CREATE)
                             : ::inotify_add_watch(veille, fichier.c_str(), IN_MODIFY),
            0);
  const pid_t enfant = ::fork();
  ASSERT_GE(enfant, 0);
  if (enfant == 0) {
    ::signal(cas.signal, SIG_DFL);
    if (cas.parPieces) {
      const auto ecriture = systeme::OuvreEcriture(t / "autre.txt");
      const std::string texte = liste.Text();
      for (std::size_t debut = 0; debut < texte.size(); debut += 1u << 20) {
        ecriture->Ecrit(std::string_view(texte).substr(debut, 1u << 20));
      }
      ecriture->Termine();
    } else {
      SauveListe(liste, t / "autre.txt");
    }
    ::_exit(0);
  }
  pollfd attente{veille, POLLIN, 0};
  const bool vu = ::poll(&attente, 1, 20000) == 1;
  ::kill(enfant, SIGSTOP);
  ::kill(enfant, cas.signal);
  ::kill(enfant, SIGCONT);
  int etat = 0;
  const bool fini = AttendFin(enfant, etat);
  ::close(veille);
  ASSERT_TRUE(fini) << "the child still ran 5 s after the signal";
  ASSERT_TRUE(vu) << "the moment never came";
  ASSERT_TRUE(WIFSIGNALED(etat)) << "the child ended by itself: the save was too quick";
  EXPECT_EQ(WTERMSIG(etat), cas.signal);
  std::vector<std::string> noms = NomsDans(t.Chemin());
  if (cas.signal != SIGKILL) {
    EXPECT_EQ(Joint(noms), "autre.txt l.txt");
    EXPECT_EQ(EtatDe(fichier, ancien), "old bytes whole");
    return;
  }
  ASSERT_EQ(noms.size(), 3u) << Joint(noms);
  EXPECT_EQ(noms[1].rfind("autre.txt.vorsil-ancien-", 0), 0u) << noms[1];
  EXPECT_EQ(EtatDe(t / noms[1], ancien), "old bytes whole");
}

INSTANTIATE_TEST_SUITE_P(
    Signaux, SignalEnPlaceTest,
    ::testing::Values(CasSignal{"IntWhileTheCopyIsMade", SIGINT, true},
                      CasSignal{"TermWhileTheCopyIsMade", SIGTERM, true},
                      CasSignal{"IntWhileRewriting", SIGINT, false},
                      CasSignal{"TermWhileRewriting", SIGTERM, false},
                      CasSignal{"HupWhileRewriting", SIGHUP, false},
                      CasSignal{"KillWhileRewriting", SIGKILL, false},
                      CasSignal{"TermWhileRewritingFromPieces", SIGTERM, false, true},
                      CasSignal{"KillWhileRewritingFromPieces", SIGKILL, false, true}),
    test::NomDeCas());

struct CasPieces : test::TCas {
  bool lienDur;         // rewritten in place, else replaced by a temporary file
  bool abandonnee;      // destroyed before Termine
  std::size_t limite;   // a file-size limit in the child, 0 for none
  const char* attendu;  // what the file holds at the end: "new" or "old"
};

class PiecesTest : public ::testing::TestWithParam<CasPieces> {};

// A save fed in pieces gives the bytes of the pieces end to end once
// finished; abandoned or failed, the old bytes are whole and nothing is
// left beside the file. Each row runs in a child, SIGXFSZ at its default.
TEST_P(PiecesTest, GivesThePiecesOrTheOldBytes) {
  const CasPieces& cas = GetParam();
  TDossierTemporaire t;
  const std::string ancien = AncienneListe(3000);
  const std::string fichier = t.Ecrit("l.txt", ancien);
  if (cas.lienDur) {
    ASSERT_EQ(::link(fichier.c_str(), (t / "b.txt").c_str()), 0);
  }
  const std::string piece = AncienneListe(700000);
  std::string nouveau;
  for (int i = 0; i < 3; ++i) nouveau += piece + std::to_string(i);
  bool saute = false;
  const std::string bilan = DansUnEnfant(
      [&] {
        ::signal(SIGXFSZ, SIG_DFL);
        if (cas.limite != 0) {
          const rlimit limite{cas.limite, RLIM_INFINITY};
          ::setrlimit(RLIMIT_FSIZE, &limite);
        }
        std::string messages;
        {
          const auto ecriture = systeme::OuvreEcriture(fichier);
          for (int i = 0; i < 3; ++i) {
            messages += test::MessageDe([&] { ecriture->Ecrit(piece + std::to_string(i)); }) + ";";
          }
          if (!cas.abandonnee) messages += test::MessageDe([&] { ecriture->Termine(); });
        }
        const std::string octets = LitFichier(fichier);
        return messages + "\n" +
               (octets == nouveau  ? "new"
                : octets == ancien ? "old"
                                   : "other bytes") +
               "\n" + Joint(NomsDans(t.Chemin()));
      },
      saute);
  const std::string ok = "<no error>";
  std::string messages;
  if (cas.limite == 0) {
    messages = ok + ";" + ok + ";" + ok + ";" + (cas.abandonnee ? "" : ok);
  } else {  // the second piece passes the limit
    messages = ok + ";" + kErreurFlux + ";" + kErreurFlux + ";" + kErreurFlux;
  }
  EXPECT_EQ(bilan, messages + "\n" + cas.attendu + "\n" + (cas.lienDur ? "b.txt l.txt" : "l.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PiecesTest,
    ::testing::Values(CasPieces{"AReplacedFileGetsThePieces", false, false, 0, "new"},
                      CasPieces{"AHardLinkedFileGetsThePieces", true, false, 0, "new"},
                      CasPieces{"AnAbandonedReplacementLeavesTheOldFile", false, true, 0, "old"},
                      CasPieces{"AnAbandonedRewriteInPlacePutsTheOldBytesBack", true, true, 0,
                                "old"},
                      CasPieces{"AFailedPieceFailsTheReplacement", false, false, 1000000, "old"},
                      CasPieces{"AFailedPieceFailsTheRewriteInPlace", true, false, 1000000, "old"}),
    test::NomDeCas());

// Between two pieces the file is not touched yet: SIGTERM ends the program
// with the old bytes where they were and nothing left beside them.
TEST(PiecesSignal, ASignalBetweenPiecesLeavesTheOldBytes) {
  TDossierTemporaire t;
  const std::string ancien = AncienneListe(3000);
  const std::string fichier = t.Ecrit("l.txt", ancien);
  ASSERT_EQ(::link(fichier.c_str(), (t / "b.txt").c_str()), 0);
  int tube[2];
  ASSERT_EQ(::pipe(tube), 0);
  const pid_t enfant = ::fork();
  ASSERT_GE(enfant, 0);
  if (enfant == 0) {
    ::signal(SIGTERM, SIG_DFL);
    const auto ecriture = systeme::OuvreEcriture(fichier);
    ecriture->Ecrit(AncienneListe(1u << 20));
    if (::write(tube[1], "w", 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(tube[1]);
  char octet = 0;
  ASSERT_EQ(::read(tube[0], &octet, 1), 1) << "the child never wrote its piece";
  ::close(tube[0]);
  EXPECT_EQ(EtatDe(fichier, ancien), "old bytes whole") << "the piece is in the file";
  ::kill(enfant, SIGTERM);
  int etat = 0;
  ASSERT_EQ(::waitpid(enfant, &etat, 0), enfant);
  ASSERT_TRUE(WIFSIGNALED(etat));
  EXPECT_EQ(WTERMSIG(etat), SIGTERM);
  EXPECT_EQ(EtatDe(fichier, ancien), "old bytes whole");
  EXPECT_EQ(Joint(NomsDans(t.Chemin())), "b.txt l.txt");
}

// The command-line tool under a file-size limit, SIGXFSZ at its default
// action: it says why in French, exits 1, and leaves the old file alone.
TEST(SauvegardeOutil, AFileSizeLimitEndsTheHarvestWithAMessageAndExitOne) {
  TDossierTemporaire t;
  const std::string source = "unit u;\ninterface\nimplementation\n";
  std::string corps;
  for (int i = 0; i < 20000; ++i) corps += "procedure P" + std::to_string(i) + "; external 'k';\n";
  t.Ecrit("arbre/u.pas", source + corps + "end.\n");
  const std::string fichier = t.Ecrit("sortie/l.txt", "ancienne\r\n");
  const pid_t enfant = ::fork();
  ASSERT_GE(enfant, 0);
  if (enfant == 0) {
    ::signal(SIGXFSZ, SIG_DFL);
    const rlimit limite{100000, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &limite);
    const int erreur = ::open((t / "erreur.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(erreur, STDERR_FILENO);
    ::execl(VORSIL_EXE, VORSIL_EXE, "harvest", (t / "arbre").c_str(), "-o", fichier.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int etat = 0;
  ASSERT_EQ(::waitpid(enfant, &etat, 0), enfant);
  ASSERT_TRUE(WIFEXITED(etat)) << "ended by signal " << WTERMSIG(etat);
  EXPECT_EQ(WEXITSTATUS(etat), 1);
  EXPECT_EQ(LitFichier(t / "erreur.txt"),
            "vorsil: Erreur \xC3\xA0 l'enregistrement du flux\n"
            "vorsil: Liste non enregistr\xC3\xA9"
            "e, fichier laiss\xC3\xA9 tel qu'il \xC3\xA9tait : " +
                fichier + "\n");
  EXPECT_EQ(LitFichier(fichier), "ancienne\r\n");
  EXPECT_EQ(Joint(NomsDans(t / "sortie")), "l.txt");
}

}  // namespace
}  // namespace vorsil
