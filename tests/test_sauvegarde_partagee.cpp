// Saves that meet another program or another user: two saves of one
// hard-linked file at once, a harvest over an existing list that fails,
// access control lists and extended attributes, links planted in shared
// folders, closed standard descriptors, an output that names a descriptor.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CoquilleFactice.h"
#include "DossierTemporaire.h"
#include "FichierListe.h"
#include "FichierSysteme.h"
#include "FichiersMemoire.h"
#include "ListageMemoire.h"
#include "LogiqueFenetre.h"
#include "OutilsTest.h"
#include "ProcessusEnfant.h"
#include "VerrouFichierPosix.h"

namespace vorsil {
namespace {

using test::Joint;
using test::LitFichier;
using test::NomsDans;
using test::TDossierTemporaire;

using test::kAucunGroupe;
using test::kPersonne;

const std::string kErreurFlux = "Erreur \xE0 l'enregistrement du flux";

// A list of about `octets` bytes, each entry ending with `marque`.
TListeApi GrandeListe(std::size_t octets, const std::string& marque) {
  TListeApi liste;
  const std::string entree = "Unit grande.pas; function Routine; external 'bibliotheque' " + marque;
  for (std::size_t n = 0; n < octets; n += entree.size() + 2) liste.Append(entree);
  return liste;
}

// A source whose harvest is `entrees` entries of about 45 bytes.
void Source(const TDossierTemporaire& t, const std::string& relatif, int entrees) {
  std::string texte = "unit u;\ninterface\nimplementation\n";
  for (int i = 0; i < entrees; ++i)
    texte += "procedure P" + std::to_string(i) + "; external 'k';\n";
  t.Ecrit(relatif, texte + "end.\n");
}

// Starts the tool with `arguments`, standard error to `erreurs`.
pid_t LanceOutil(const std::vector<std::string>& arguments, const std::string& erreurs) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  const int fd = ::open(erreurs.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ::dup2(fd, STDERR_FILENO);
  std::vector<char*> argv{const_cast<char*>(VORSIL_EXE)};
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(VORSIL_EXE, argv.data());
  ::_exit(127);
}

// Waits 20 s at most for `pid` to end; kills it past that. Its exit code,
// or -1.
int AttendFin(pid_t pid) {
  int etat = 0;
  for (int n = 0; n < 2000; ++n) {
    if (::waitpid(pid, &etat, WNOHANG) == pid) return WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
    ::usleep(10000);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &etat, 0);
  return -1;
}

// Whether the process `pid` sleeps, between two tries of a lock: its
// thread is in nanosleep or clock_nanosleep.
bool Dort(pid_t pid) {
  const std::string appel = LitFichier("/proc/" + std::to_string(pid) + "/syscall");
  const std::string numero = appel.substr(0, appel.find(' '));
  return numero == std::to_string(SYS_clock_nanosleep) || numero == std::to_string(SYS_nanosleep);
}

// Who saves: the window's logic (SauveListe, in a child) or the tool.
enum class TSauveur { kFenetre, kOutil };

struct CasDeuxSauveurs : test::TCas {
  TSauveur premier;
  TSauveur second;
  bool premierEchoue;  // the first save passes a file-size limit midway
};

class DeuxSauveursTest : public ::testing::TestWithParam<CasDeuxSauveurs> {};

// The first saver is stopped in the middle of its rewrite in place of a
// hard-linked file; the second, started then, waits for it. Once the first
// ends (saved, or failed with the old bytes put back), the second saves:
// the file and its other name hold the second list whole.
TEST_P(DeuxSauveursTest, TheSecondWaitsAndTheFileHoldsItsListWhole) {
  const CasDeuxSauveurs& cas = GetParam();
  TDossierTemporaire t;
  const std::string fichier = t.Ecrit("d/l.txt", "ancienne\r\n");
  const std::string autre = t / "d/autre.txt";
  ASSERT_EQ(::link(fichier.c_str(), autre.c_str()), 0);
  Source(t, "grand/g.pas", 700000);
  Source(t, "petit/p.pas", 2000);
  const TListeApi petite = GrandeListe(100000, "second");
  const int veille = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(veille, 0);
  ASSERT_GE(::inotify_add_watch(veille, fichier.c_str(), IN_MODIFY), 0);
  pid_t premier = 0;
  if (cas.premier == TSauveur::kOutil && !cas.premierEchoue) {
    premier = LanceOutil({"harvest", "--jobs", "1", t / "grand", "-o", fichier}, t / "e1");
  } else {
    premier = ::fork();
    if (premier == 0) {
      ::signal(SIGXFSZ, SIG_DFL);
      if (cas.premierEchoue) {
        const rlimit limite{24u << 20, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limite);
      }
      const TListeApi grande = GrandeListe(48u << 20, "premier");
      const std::string message = test::MessageDe([&] { SauveListe(grande, fichier); });
      ::_exit(message == (cas.premierEchoue ? kErreurFlux : "<no error>") ? 0 : 3);
    }
  }
  ASSERT_GT(premier, 0);
  pollfd attente{veille, POLLIN, 0};
  const bool vu = ::poll(&attente, 1, 20000) == 1;
  ::kill(premier, SIGSTOP);
  ::close(veille);
  pid_t second = 0;
  if (cas.second == TSauveur::kOutil) {
    second = LanceOutil({"harvest", t / "petit", "-o", autre}, t / "e2");
  } else {
    second = ::fork();
    if (second == 0) {
      const std::string message = test::MessageDe([&] { SauveListe(petite, autre); });
      ::_exit(message == "<no error>" ? 0 : 3);
    }
  }
  int etat = 0;
  bool finiAvant = false;
  for (int n = 0; n < 2000 && !Dort(second); ++n) {
    if ((finiAvant = ::waitpid(second, &etat, WNOHANG) == second)) break;
    ::usleep(10000);
  }
  ::kill(premier, SIGCONT);
  const int codePremier = AttendFin(premier);
  const int codeSecond = finiAvant ? (WIFEXITED(etat) ? WEXITSTATUS(etat) : -1) : AttendFin(second);
  ASSERT_TRUE(vu) << "the first save never wrote";
  EXPECT_FALSE(finiAvant) << "the second save ended while the first was stopped";
  EXPECT_EQ(codePremier, 0) << LitFichier(t / "e1");
  EXPECT_EQ(codeSecond, 0) << LitFichier(t / "e2");
  std::string attendu = petite.Text();
  if (cas.second == TSauveur::kOutil) {
    attendu = "";
    for (int i = 0; i < 2000; ++i) {
      attendu += "Unit p.pas; procedure P" + std::to_string(i) + "; external 'k';\r\n";
    }
  }
  const std::string contenu = LitFichier(fichier);
  EXPECT_TRUE(contenu == attendu) << contenu.size() << " bytes, " << attendu.size() << " expected";
  EXPECT_TRUE(LitFichier(autre) == contenu);
  EXPECT_EQ(Joint(NomsDans(t / "d")), "autre.txt l.txt");
}

INSTANTIATE_TEST_SUITE_P(
    Table, DeuxSauveursTest,
    ::testing::Values(
        CasDeuxSauveurs{"ToolThenTool", TSauveur::kOutil, TSauveur::kOutil, false},
        CasDeuxSauveurs{"WindowThenTool", TSauveur::kFenetre, TSauveur::kOutil, false},
        CasDeuxSauveurs{"ToolThenWindow", TSauveur::kOutil, TSauveur::kFenetre, false},
        CasDeuxSauveurs{"AFailingWindowSaveThenTool", TSauveur::kFenetre, TSauveur::kOutil, true}),
    test::NomDeCas());

// An access control list as the kernel stores it in system.posix_acl_access:
// a version, then (tag, permissions, id) entries sorted by tag and id.
std::string ListeAcces(const std::vector<std::array<unsigned, 3>>& entrees) {
  std::string octets;
  const auto ajoute = [&](unsigned valeur, int taille) {
    for (int i = 0; i < taille; ++i) octets += static_cast<char>((valeur >> (8 * i)) & 0xFF);
  };
  ajoute(2, 4);
  for (const auto& [etiquette, droits, id] : entrees) {
    ajoute(etiquette, 2);
    ajoute(droits, 2);
    ajoute(id, 4);
  }
  return octets;
}

constexpr unsigned kProprietaire = 0x01, kUtilisateur = 0x02, kGroupeProprietaire = 0x04,
                   kMasque = 0x10, kAutres = 0x20, kSansId = 0xFFFFFFFF;

// rw for the owner, r for nobody, nothing for the owning group and others.
const std::string kAclPersonne = ListeAcces({{kProprietaire, 6, kSansId},
                                             {kUtilisateur, 4, kPersonne},
                                             {kGroupeProprietaire, 0, kSansId},
                                             {kMasque, 4, kSansId},
                                             {kAutres, 0, kSansId}});

struct CasAttributs : test::TCas {
  std::vector<std::pair<std::string, std::string>> attributs;  // name, value
};

class AttributsTest : public ::testing::TestWithParam<CasAttributs> {};

// The file replaced by a renamed temporary file keeps its mode, its access
// control list and its other extended attributes, value for value.
TEST_P(AttributsTest, AReplacedFileKeepsThem) {
  TDossierTemporaire t;
  const std::string fichier = t.Ecrit("l.txt", "ancienne\r\n");
  ASSERT_EQ(::chmod(fichier.c_str(), 0640), 0);
  for (const auto& [nom, valeur] : GetParam().attributs) {
    if (::setxattr(fichier.c_str(), nom.c_str(), valeur.data(), valeur.size(), 0) != 0) {
      GTEST_SKIP() << "the file system takes no " << nom << " (errno " << errno << ")";
    }
  }
  struct stat avant {};
  ASSERT_EQ(::stat(fichier.c_str(), &avant), 0);
  EXPECT_EQ(test::MessageDe([&] { SauveListe(GrandeListe(1000, "neuf"), fichier); }), "<no error>");
  struct stat apres {};
  ASSERT_EQ(::stat(fichier.c_str(), &apres), 0);
  EXPECT_NE(apres.st_ino, avant.st_ino) << "replaced, not rewritten in place";
  EXPECT_EQ(apres.st_mode & 07777, avant.st_mode & 07777);
  for (const auto& [nom, valeur] : GetParam().attributs) {
    std::string lu(256, '\0');
    const ssize_t n = ::getxattr(fichier.c_str(), nom.c_str(), lu.data(), lu.size());
    lu.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    EXPECT_TRUE(n >= 0 && lu == valeur) << nom << ": " << (n < 0 ? "absent" : "other value");
  }
  EXPECT_EQ(Joint(NomsDans(t.Chemin())), "l.txt");
}

INSTANTIATE_TEST_SUITE_P(
    Table, AttributsTest,
    ::testing::Values(CasAttributs{"AnAccessControlList",
                                   {{"system.posix_acl_access", kAclPersonne}}},
                      CasAttributs{"AUserAttribute", {{"user.origine", "recolte"}}},
                      CasAttributs{"BothAtOnce",
                                   {{"system.posix_acl_access", kAclPersonne},
                                    {"user.origine", "recolte"},
                                    {"user.vide", ""}}}),
    test::NomDeCas());

// The folder of the links tests, under the temporary folder: links are
// planted with lchown, and the save made as root or, in a child, as nobody.
struct CasLien : test::TCas {
  mode_t modeDossier;  // the shared folder's mode
  uid_t dossierA;      // its owner
  uid_t lienA;         // the link's owner
  bool commePersonne;  // the save runs as nobody
  bool lienDeDossier;  // the link names a folder on the way, not the file
  bool suivi;          // the link is followed; otherwise refused, named
};

class LienPlanteTest : public ::testing::TestWithParam<CasLien> {};

TEST_P(LienPlanteTest, IsFollowedOnlyUnderTheRuleOfSharedFolders) {
  const CasLien& cas = GetParam();
  if (::geteuid() != 0) GTEST_SKIP() << "needs root: links of other owners";
  TDossierTemporaire t;
  ::chmod(t.Chemin().c_str(), 0755);
  const std::string victime = t.Ecrit("victime/l.txt", "secret\r\n");
  ::chmod((t / "victime").c_str(), 0777);
  ::chmod(victime.c_str(), 0666);
  const std::string partage = t.Cree("partage");
  ASSERT_EQ(::chmod(partage.c_str(), cas.modeDossier), 0);
  ASSERT_EQ(::chown(partage.c_str(), cas.dossierA, cas.dossierA), 0);
  const std::string lien = partage + (cas.lienDeDossier ? "/d" : "/l.txt");
  ASSERT_EQ(::symlink(cas.lienDeDossier ? (t / "victime").c_str() : victime.c_str(), lien.c_str()),
            0);
  ASSERT_EQ(::lchown(lien.c_str(), cas.lienA, cas.lienA), 0);
  const std::string chemin = cas.lienDeDossier ? lien + "/l.txt" : lien;
  bool saute = false;
  const std::string message = test::DansUnEnfant(
      [&] {
        if (cas.commePersonne && (::setegid(kAucunGroupe) != 0 || ::seteuid(kPersonne) != 0)) {
          return std::string("<skip>");
        }
        return test::MessageDe([&] { SauveListe(GrandeListe(100, "neuf"), chemin); });
      },
      saute);
  if (saute) GTEST_SKIP() << "no seteuid";
  const std::string refus =
      "Lien d'un autre utilisateur non suivi dans un dossier partag\xE9 : " + lien;
  EXPECT_EQ(message, cas.suivi ? "<no error>" : refus);
  EXPECT_EQ(LitFichier(victime) == "secret\r\n", !cas.suivi);
  EXPECT_EQ(Joint(NomsDans(t / "victime")), "l.txt");
}

INSTANTIATE_TEST_SUITE_P(Table, LienPlanteTest,
                         ::testing::Values(CasLien{"AnotherUsersLinkInAStickyFolderIsRefused",
                                                   01777, 0, kPersonne, false, false, false},
                                           CasLien{"AnotherUsersLinkToAFolderOnTheWayIsRefused",
                                                   01777, 0, kPersonne, false, true, false},
                                           CasLien{"TheCallersOwnLinkIsFollowed", 01777, 0, 0,
                                                   false, false, true},
                                           CasLien{"TheFolderOwnersLinkIsFollowed", 01777,
                                                   kPersonne, kPersonne, false, false, true},
                                           CasLien{"RootsLinkIsFollowedByNobodyInRootsFolder",
                                                   01777, 0, 0, true, false, true},
                                           CasLien{"AThirdUsersLinkIsRefusedToNobodyInRootsFolder",
                                                   01777, 0, kPersonne - 1, true, false, false},
                                           CasLien{"AFolderWithoutTheStickyBitFollowsEveryLink",
                                                   0777, 0, kPersonne, false, false, true},
                                           CasLien{"AStickyFolderOthersMayNotWriteFollowsEveryLink",
                                                   01775, 0, kPersonne, false, false, true}),
                         test::NomDeCas());

struct CasDescripteurs : test::TCas {
  const char* fermes;  // the shell's redirections that close them
  bool echoue;         // the harvest meets a dangling link
};

class DescripteursFermesTest : public ::testing::TestWithParam<CasDescripteurs> {};

// With standard descriptors closed, the tool's files never take their
// numbers: a hard-linked list rewritten in place holds the old bytes after
// a failing harvest (no message lands in it) and the new list after a
// complete one.
TEST_P(DescripteursFermesTest, NoFileTakesTheirPlace) {
  const CasDescripteurs& cas = GetParam();
  TDossierTemporaire t;
  Source(t, "src/a.pas", 3000);
  if (cas.echoue) {
    ASSERT_EQ(::symlink("nulle-part", (t / "src/b.pas").c_str()), 0);
  }
  const std::string ancien(200000, 'o');
  const std::string fichier = t.Ecrit("d/l.txt", ancien);
  ASSERT_EQ(::link(fichier.c_str(), (t / "d/autre.txt").c_str()), 0);
  const std::string commande =
      std::string(VORSIL_EXE) + " harvest '" + (t / "src") + "' -o '" + fichier + "' " + cas.fermes;
  const int etat = std::system(commande.c_str());
  ASSERT_TRUE(WIFEXITED(etat));
  EXPECT_EQ(WEXITSTATUS(etat), cas.echoue ? 1 : 0);
  std::string attendu;
  for (int i = 0; i < 3000; ++i) {
    attendu += "Unit a.pas; procedure P" + std::to_string(i) + "; external 'k';\r\n";
  }
  const std::string contenu = LitFichier(fichier);
  EXPECT_TRUE(contenu == (cas.echoue ? ancien : attendu))
      << contenu.size() << " bytes, beginning " << contenu.substr(0, 60);
  EXPECT_EQ(Joint(NomsDans(t / "d")), "autre.txt l.txt");
}

INSTANTIATE_TEST_SUITE_P(
    Table, DescripteursFermesTest,
    ::testing::Values(CasDescripteurs{"StandardErrorClosedAndAFailingHarvest", "2>&-", true},
                      CasDescripteurs{"AllThreeClosedAndAFailingHarvest", "<&- >&- 2>&-", true},
                      CasDescripteurs{"AllThreeClosedAndACompleteHarvest", "<&- >&- 2>&-", false}),
    test::NomDeCas());

// What the window does first: each closed standard descriptor is held by
// /dev/null, opened so that using it fails as on a closed one, and the
// next file opened gets a number above them.
TEST(DescripteursStandard, AreHeldAndStillFailAsClosed) {
  bool saute = false;
  const std::string bilan = test::DansUnEnfant(
      [] {
        const int garde = ::dup(STDERR_FILENO);
        ::close(STDIN_FILENO);
        ::close(STDOUT_FILENO);
        ::close(STDERR_FILENO);
        systeme::OuvreDescripteursStandard();
        const int suivant = ::open("/dev/null", O_RDONLY);
        char octet = 0;
        const bool lectureRefusee = ::read(STDIN_FILENO, &octet, 1) < 0 && errno == EBADF;
        const bool ecritureRefusee = ::write(STDERR_FILENO, "x", 1) < 0 && errno == EBADF;
        struct stat st {};
        const bool nul = ::fstat(STDOUT_FILENO, &st) == 0 && S_ISCHR(st.st_mode);
        ::dup2(garde, STDERR_FILENO);
        return std::string(suivant > STDERR_FILENO ? "next above 2" : "next among 0-2") +
               ", read " + (lectureRefusee ? "EBADF" : "?") + ", write " +
               (ecritureRefusee ? "EBADF" : "?") + ", " + (nul ? "device" : "?");
      },
      saute);
  EXPECT_EQ(bilan, "next above 2, read EBADF, write EBADF, device");
}

struct CasDescripteurNomme : test::TCas {
  const char* sortie;       // what -o names
  const char* redirection;  // where the shell sends that descriptor, appending
};

class DescripteurNommeTest : public ::testing::TestWithParam<CasDescripteurNomme> {};

// -o naming a descriptor writes to it as -o - writes to standard output:
// appended after what the journal held, the journal itself never replaced.
TEST_P(DescripteurNommeTest, WritesToTheDescriptor) {
  TDossierTemporaire t;
  Source(t, "src/a.pas", 3);
  const std::string journal = t.Ecrit("journal.txt", "avant\n");
  const std::string commande = std::string(VORSIL_EXE) + " harvest '" + (t / "src") + "' -o " +
                               GetParam().sortie + " " + GetParam().redirection + "'" + journal +
                               "'";
  const int etat = std::system(commande.c_str());
  ASSERT_TRUE(WIFEXITED(etat));
  EXPECT_EQ(WEXITSTATUS(etat), 0);
  EXPECT_EQ(LitFichier(journal),
            "avant\nUnit a.pas; procedure P0; external 'k';\r\nUnit a.pas; procedure P1; "
            "external 'k';\r\nUnit a.pas; procedure P2; external 'k';\r\n");
  EXPECT_EQ(Joint(NomsDans(t.Chemin())), "journal.txt src");
}

INSTANTIATE_TEST_SUITE_P(
    Table, DescripteurNommeTest,
    ::testing::Values(CasDescripteurNomme{"DevStdout", "/dev/stdout", ">>"},
                      CasDescripteurNomme{"DevStderr", "/dev/stderr", "2>>"},
                      CasDescripteurNomme{"DevFdOne", "/dev/fd/1", ">>"},
                      CasDescripteurNomme{"ProcSelfFdOne", "/proc/self/fd/1", ">>"},
                      CasDescripteurNomme{"DevFdOfAnotherDescriptor", "/dev/fd/7", "7>>"}),
    test::NomDeCas());

// Where the copies of an earlier, interrupted save are, before the save.
enum class TCopiesAvant { kACote, kEtatAutreFichier };

struct CasCopies : test::TCas {
  int copies;           // copies of earlier saves, the first the oldest
  TCopiesAvant ou;      // beside the file, or in the state folder (another file's)
  bool lienDur;         // the file has another name: rewritten in place
  bool echoue;          // a file-size limit fails the save
  const char* attendu;  // the message, "%c" standing for the oldest copy's path
  bool copieRendue;     // the save names the oldest copy on success
};

class CopiesTest : public ::testing::TestWithParam<CasCopies> {};

// Copies left by earlier saves that were interrupted: the save keeps the
// oldest (the file's bytes before any of them), removes the later ones,
// makes none of its own, and names the oldest, saved or failed. A copy of
// another file of the same name in the state folder is none of them.
TEST_P(CopiesTest, TheOldestIsKeptAndNamed) {
  const CasCopies& cas = GetParam();
  TDossierTemporaire t;
  const std::string fichier = t.Ecrit("d/l.txt", "abime\r\n");
  if (cas.lienDur) {
    ASSERT_EQ(::link(fichier.c_str(), (t / "d/autre.txt").c_str()), 0);
  }
  const std::string etat = t / "etat";
  const std::string dossier = cas.ou == TCopiesAvant::kACote ? t / "d" : t.Cree("etat/vorsil");
  ::chmod(etat.c_str(), 0700);
  ::chmod(dossier.c_str(), cas.ou == TCopiesAvant::kACote ? 0755 : 0700);
  std::vector<std::string> copies;
  for (int i = 0; i < cas.copies; ++i) {
    copies.push_back(t.Ecrit((cas.ou == TCopiesAvant::kACote ? "d" : "etat/vorsil") +
                                 std::string("/l.txt.vorsil-ancien-abcde") + std::to_string(i),
                             "copie " + std::to_string(i) + "\r\n"));
    const timespec dates[2] = {{1000000 + i, 0}, {1000000 + i, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, copies.back().c_str(), dates, 0), 0);
    if (cas.ou == TCopiesAvant::kEtatAutreFichier) {
      ASSERT_EQ(::setxattr(copies.back().c_str(), "user.vorsil.cible", "1:1", 3, 0), 0);
    }
  }
  bool saute = false;
  const std::string bilan = test::DansUnEnfant(
      [&] {
        ::setenv("XDG_STATE_HOME", etat.c_str(), 1);
        ::signal(SIGXFSZ, SIG_DFL);
        if (cas.echoue) {
          const rlimit limite{100000, RLIM_INFINITY};
          ::setrlimit(RLIMIT_FSIZE, &limite);
        }
        std::string rendue;
        const std::string message = test::MessageDe(
            [&] { rendue = SauveListe(GrandeListe(cas.echoue ? 400000 : 1000, "neuf"), fichier); });
        return message + "\n" + rendue;
      },
      saute);
  std::string attendu = cas.attendu;
  if (const auto i = attendu.find("%c"); i != std::string::npos) attendu.replace(i, 2, copies[0]);
  EXPECT_EQ(bilan, attendu + "\n" + (cas.copieRendue ? copies[0] : ""));
  if (cas.copies > 0) {
    EXPECT_EQ(LitFichier(copies[0]), "copie 0\r\n");
  }
  for (int i = 1; i < cas.copies; ++i) {
    EXPECT_EQ(LitFichier(copies[i]) == "<absent>", cas.ou == TCopiesAvant::kACote) << copies[i];
  }
  const std::string noms = cas.lienDur ? "autre.txt l.txt" : "l.txt";
  const std::string reste = cas.ou == TCopiesAvant::kACote && cas.copies > 0
                                ? " " + std::filesystem::path(copies[0]).filename().string()
                                : "";
  EXPECT_EQ(Joint(NomsDans(t / "d")), noms + reste);
}

const char* const kSansErreur = "<no error>";

INSTANTIATE_TEST_SUITE_P(
    Table, CopiesTest,
    ::testing::Values(
        CasCopies{"FiveCopiesBesideAFileRewrittenInPlace", 5, TCopiesAvant::kACote, true, false,
                  kSansErreur, true},
        CasCopies{"OneCopyBesideAReplacedFile", 1, TCopiesAvant::kACote, false, false, kSansErreur,
                  true},
        CasCopies{"ARewriteInPlaceThatFailsNamesTheCopy", 2, TCopiesAvant::kACote, true, true,
                  "Erreur \xE0 l'enregistrement du flux, anciennes donn\xE9"
                  "es gard\xE9"
                  "es dans %c",
                  false},
        CasCopies{"AnotherFilesCopiesInTheStateFolderAreLeftAlone", 2,
                  TCopiesAvant::kEtatAutreFichier, true, false, kSansErreur, false},
        CasCopies{"NoCopyAtAll", 0, TCopiesAvant::kACote, true, false, kSansErreur, false}),
    test::NomDeCas());

struct CasDossierEtat : test::TCas {
  mode_t mode;    // of $XDG_STATE_HOME/vorsil, made before the save
  uid_t proprio;  // its owner
};

class DossierEtatTest : public ::testing::TestWithParam<CasDossierEtat> {};

// As nobody, a file in a folder that takes no new file is rewritten in
// place with its copy in the state folder, which is used only when it is
// nobody's and no one else may write it; otherwise the save fails before
// the file is touched, and nothing is put in that folder.
TEST_P(DossierEtatTest, IsUsedOnlyWhenItIsTheUsersAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root: folders of other owners";
  const CasDossierEtat& cas = GetParam();
  TDossierTemporaire t;
  ::chmod(t.Chemin().c_str(), 0755);
  const std::string fichier = t.Ecrit("d/l.txt", "ancienne\r\n");
  ::chmod(fichier.c_str(), 0666);
  ::chmod((t / "d").c_str(), 0555);
  const std::string vorsil = t.Cree("etat/vorsil");
  ASSERT_EQ(::chown((t / "etat").c_str(), kPersonne, kAucunGroupe), 0);
  ASSERT_EQ(::chown(vorsil.c_str(), cas.proprio, cas.proprio), 0);
  ASSERT_EQ(::chmod(vorsil.c_str(), cas.mode), 0);
  const bool sur = cas.proprio == kPersonne && (cas.mode & 022) == 0;
  bool saute = false;
  const std::string message = test::DansUnEnfant(
      [&] {
        ::setenv("XDG_STATE_HOME", (t / "etat").c_str(), 1);
        if (::setegid(kAucunGroupe) != 0 || ::seteuid(kPersonne) != 0) return std::string("<skip>");
        return test::MessageDe([&] { SauveListe(GrandeListe(1000, "neuf"), fichier); });
      },
      saute);
  ::chmod((t / "d").c_str(), 0755);
  if (saute) GTEST_SKIP() << "no seteuid";
  EXPECT_EQ(message, sur ? "<no error>"
                         : "Impossible de cr\xE9"
                           "er le fichier " +
                               fichier);
  EXPECT_EQ(LitFichier(fichier) == "ancienne\r\n", !sur);
  EXPECT_EQ(Joint(NomsDans(vorsil)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, DossierEtatTest,
    ::testing::Values(CasDossierEtat{"TheUsersOwnFolder", 0700, kPersonne},
                      CasDossierEtat{"AFolderEveryoneMayWrite", 0777, kPersonne},
                      CasDossierEtat{"AFolderItsGroupMayWrite", 0770, kPersonne},
                      CasDossierEtat{"AnotherUsersFolder", 0777, 0}),
    test::NomDeCas());

// Three saves killed in their rewrite in place leave one copy, of the
// bytes before the first; the next save names it and keeps it.
TEST(CopiesTuees, ThreeKillsLeaveOneCopyOfTheFirstBytes) {
  TDossierTemporaire t;
  const std::string ancien = "ancienne\r\n";
  const std::string fichier = t.Ecrit("l.txt", ancien);
  ASSERT_EQ(::link(fichier.c_str(), (t / "autre.txt").c_str()), 0);
  const TListeApi grande = GrandeListe(64u << 20, "tuee");
  for (int essai = 0; essai < 3; ++essai) {
    const int veille = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(veille, 0);
    ASSERT_GE(::inotify_add_watch(veille, fichier.c_str(), IN_MODIFY), 0);
    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
      SauveListe(grande, fichier);
      ::_exit(0);
    }
    pollfd attente{veille, POLLIN, 0};
    const bool vu = ::poll(&attente, 1, 20000) == 1;
    ::kill(enfant, SIGKILL);
    ::close(veille);
    int etat = 0;
    ::waitpid(enfant, &etat, 0);
    ASSERT_TRUE(vu && WIFSIGNALED(etat)) << "save " << essai << " ended by itself";
  }
  std::vector<std::string> noms = NomsDans(t.Chemin());
  ASSERT_EQ(noms.size(), 3u) << Joint(noms);
  const std::string copie = t / noms[2];
  EXPECT_EQ(noms[2].rfind("l.txt.vorsil-ancien-", 0), 0u) << noms[2];
  EXPECT_EQ(LitFichier(copie), ancien);
  std::string rendue;
  EXPECT_EQ(test::MessageDe([&] { rendue = SauveListe(GrandeListe(100, "neuve"), fichier); }),
            "<no error>");
  EXPECT_EQ(rendue, copie);
  EXPECT_EQ(LitFichier(copie), ancien);
  EXPECT_EQ(LitFichier(fichier), GrandeListe(100, "neuve").Text());
}

// The window's save that finds such a copy says where it is, in its box.
TEST(CopiesFenetre, TheWindowsSaveNamesTheCopyInItsBox) {
  TDossierTemporaire t;
  const std::string fichier = t.Ecrit("l.txt", "abime\r\n");
  const std::string copie = t.Ecrit("l.txt.vorsil-ancien-abcdef", "ancienne\r\n");
  test::TDialogueFactice dialogue;
  test::TBoiteFactice boite;
  test::TEtiquetteFactice label1, label2;
  test::TPompeFactice pompe;
  test::TAideFactice aide;
  test::TListageMemoire arbre;
  test::TFichiersMemoire fichiers;
  TCoquille coquille{dialogue, boite, label1, label2, pompe, aide};
  TLogiqueFenetre logique(coquille, arbre, fichiers);
  logique.RichEdit1.Liste().Append("Unit a.pas; procedure P; external;");
  dialogue.Repond(fichier);
  logique.BitBtnAuverLaListeClick();
  EXPECT_EQ(LitFichier(fichier), "Unit a.pas; procedure P; external;\r\n");
  EXPECT_EQ(boite.messages, std::vector<std::string>{"Copie d'un enregistrement interrompu gard\xE9"
                                                     "e : " +
                                                     copie});
  EXPECT_EQ(LitFichier(copie), "ancienne\r\n");
}

// Takes, as a save does, the write lock on the file `chemin`; the
// descriptor holds it until closed, or -1.
int TientVerrou(const std::string& chemin) {
  const int fd = ::open(chemin.c_str(), O_RDWR | O_CLOEXEC);
  struct flock verrou {};
  verrou.l_type = F_WRLCK;
  verrou.l_whence = SEEK_SET;
  if (fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &verrou) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// A lock held past the wait's limit fails the save that waits, naming the
// file; once it goes, the same wait takes it at once.
TEST(Verrou, HeldPastTheLimitFailsWithTheFileNamed) {
  TDossierTemporaire t;
  const std::string fichier = t.Ecrit("l.txt", "ancienne\r\n");
  const int tenu = TientVerrou(fichier);
  ASSERT_GE(tenu, 0);
  const int fd = ::open(fichier.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(test::MessageDe([&] { systeme::Verrouille(fd, fichier, 50); }),
            "Fichier en cours d'enregistrement par un autre programme : " + fichier);
  ::close(tenu);
  EXPECT_EQ(test::MessageDe([&] { systeme::Verrouille(fd, fichier, 0); }), "<no error>");
  ::close(fd);
}

struct CasVerrouTenu : test::TCas {
  bool lienDur;       // rewritten in place (the window's logic), else replaced (the tool)
  bool renommeAvant;  // another file takes the name before the lock goes
};

class VerrouTenuTest : public ::testing::TestWithParam<CasVerrouTenu> {};

// While another save holds the file's lock, a save waits, then saves to
// the file that the name gives once the lock goes: a replacement waits
// before it renames, and a rewrite in place follows the name to the file
// another save renamed over it.
TEST_P(VerrouTenuTest, ASaveWaitsAndSavesWhereTheNameLeads) {
  const CasVerrouTenu& cas = GetParam();
  TDossierTemporaire t;
  const std::string fichier = t.Ecrit("d/l.txt", "ancienne\r\n");
  if (cas.lienDur) {
    ASSERT_EQ(::link(fichier.c_str(), (t / "d/autre.txt").c_str()), 0);
  }
  Source(t, "src/a.pas", 3);
  const int verrou = TientVerrou(fichier);
  ASSERT_GE(verrou, 0);
  const TListeApi liste = GrandeListe(1000, "neuve");
  pid_t sauveur = 0;
  if (cas.lienDur) {
    sauveur = ::fork();
    if (sauveur == 0) {
      ::close(verrou);  // the lock is this test's, not the child's
      const std::string message = test::MessageDe([&] { SauveListe(liste, fichier); });
      ::_exit(message == "<no error>" ? 0 : 3);
    }
  } else {
    sauveur = LanceOutil({"harvest", t / "src", "-o", fichier}, t / "e");
  }
  int etat = 0;
  bool finiAvant = false;
  for (int n = 0; n < 2000 && !Dort(sauveur); ++n) {
    if ((finiAvant = ::waitpid(sauveur, &etat, WNOHANG) == sauveur)) break;
    ::usleep(10000);
  }
  const std::string pendant = LitFichier(fichier);
  if (cas.renommeAvant) {
    const std::string autre = t.Ecrit("d/n.txt", "renommee\r\n");
    ASSERT_EQ(::rename(autre.c_str(), fichier.c_str()), 0);
  }
  ::close(verrou);
  const int code = finiAvant ? (WIFEXITED(etat) ? WEXITSTATUS(etat) : -1) : AttendFin(sauveur);
  EXPECT_FALSE(finiAvant) << "the save did not wait for the lock";
  EXPECT_EQ(pendant, "ancienne\r\n");
  EXPECT_EQ(code, 0) << LitFichier(t / "e");
  const std::string attendu = cas.lienDur ? liste.Text()
                                          : "Unit a.pas; procedure P0; external 'k';\r\n"
                                            "Unit a.pas; procedure P1; external 'k';\r\n"
                                            "Unit a.pas; procedure P2; external 'k';\r\n";
  EXPECT_EQ(LitFichier(fichier), attendu);
  if (cas.lienDur) {
    EXPECT_EQ(LitFichier(t / "d/autre.txt"), cas.renommeAvant ? "ancienne\r\n" : attendu);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, VerrouTenuTest,
    ::testing::Values(CasVerrouTenu{"AReplacementWaitsBeforeItRenames", false, false},
                      CasVerrouTenu{"ARewriteInPlaceWaits", true, false},
                      CasVerrouTenu{"ARewriteInPlaceFollowsTheNameToTheFileRenamedOverIt", true,
                                    true}),
    test::NomDeCas());

}  // namespace
}  // namespace vorsil
