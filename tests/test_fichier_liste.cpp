// List files on Linux: the exact bytes of a save, the load rules, the
// messages, a failed save that leaves the old file whole, a save that
// keeps the file's identity where a rename cannot, special files that a
// load refuses, and signals that remove the temporary file.

#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <vector>

#include "DossierTemporaire.h"
#include "EListeErreur.h"
#include "FichierListe.h"
#include "FichiersNonReguliers.h"
#include "OutilsTest.h"

namespace vorsil {
namespace {

using test::LitFichier;
using test::TDossierTemporaire;
using namespace std::string_literals;

using test::MessageDe;

// The folder part of `chemin`, without its last "/".
std::string_view PartieDossierDe(std::string_view chemin) {
  return chemin.substr(0, chemin.rfind('/'));
}

TEST(FichierListe, SaveWritesTheListTextByteForByte) {
  TDossierTemporaire t;
  TListeApi liste;
  SauveListe(liste, t / "vide.txt");
  EXPECT_EQ(LitFichier(t / "vide.txt"), "");
  liste.Append("Unit a.pas; function F; external;");
  liste.Append("\xE9\x1A");
  SauveListe(liste, t / "l.rtf");
  EXPECT_EQ(LitFichier(t / "l.rtf"), "Unit a.pas; function F; external;\r\n\xE9\x1A\r\n");
  liste.RemplaceTexte("a\r\nb");
  SauveListe(liste, t / "l.rtf");
  EXPECT_EQ(LitFichier(t / "l.rtf"), "a\r\nb") << "replaced, no line end added";
}

TEST(FichierListe, LoadNormalisesAndRaisesTheCapacity) {
  TDossierTemporaire t;
  t.Ecrit("l.txt", "a\nb\rc\r\nd\0e\r\n\r\n"s);
  TListeApi liste;
  liste.SetCapacity(3);
  liste.Append("x");
  ChargeListe(liste, t / "l.txt");
  EXPECT_EQ(liste.Text(), "a\r\nb\r\nc\r\nde\r\n\r\n");
  EXPECT_EQ(liste.Count(), 5u);
  EXPECT_EQ(liste.Capacity(), TListeApi::kCapaciteChargee);
  SauveListe(liste, t / "l.txt");
  ChargeListe(liste, t / "l.txt");
  EXPECT_EQ(liste.Text(), "a\r\nb\r\nc\r\nde\r\n\r\n") << "load then save is stable";
}

TEST(FichierListe, LastLineWithoutLineEndStaysSo) {
  TDossierTemporaire t;
  t.Ecrit("l.txt", "a\nb");
  TListeApi liste;
  ChargeListe(liste, t / "l.txt");
  EXPECT_EQ(liste.Count(), 2u);
  liste.Append("c");
  SauveListe(liste, t / "m.txt");
  EXPECT_EQ(LitFichier(t / "m.txt"), "a\r\nb\r\nc");
}

TEST(FichierListe, LoadFailureNamesThePathAndLeavesTheList) {
  TDossierTemporaire t;
  TListeApi liste;
  liste.SetCapacity(50);
  liste.Append("garde");
  for (const std::string& chemin : {t / "absent.txt", t.Chemin()}) {
    EXPECT_EQ(MessageDe([&] { ChargeListe(liste, chemin); }),
              "Impossible d'ouvrir le fichier " + chemin);
  }
  EXPECT_EQ(liste.Text(), "garde\r\n");
  EXPECT_EQ(liste.Capacity(), 50u);
}

TEST(FichierListe, SaveIntoAMissingFolderCannotCreate) {
  TDossierTemporaire t;
  TListeApi liste;
  const std::string chemin = t / "absent/l.txt";
  EXPECT_EQ(MessageDe([&] { SauveListe(liste, chemin); }),
            "Impossible de cr\xE9"
            "er le fichier " +
                chemin);
  const std::string dossier = t.Cree("dossier");
  EXPECT_EQ(MessageDe([&] { SauveListe(liste, dossier); }),
            "Impossible de cr\xE9"
            "er le fichier " +
                dossier);
}

TEST(FichierListe, ReplacingKeepsPermissionsAndLeavesNoTemporaryFile) {
  TDossierTemporaire t;
  const std::string chemin = t.Ecrit("l.txt", "ancien");
  ::chmod(chemin.c_str(), 0640);
  TListeApi liste;
  liste.Append("nouveau");
  SauveListe(liste, chemin);
  struct stat st {};
  ASSERT_EQ(::stat(chemin.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(LitFichier(chemin), "nouveau\r\n");
  int fichiers = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(t.Chemin())) ++fichiers;
  EXPECT_EQ(fichiers, 1);
}

TEST(FichierListe, SaveThroughALinkReplacesItsTarget) {
  TDossierTemporaire t;
  const std::string cible = t.Ecrit("cible.txt", "ancien");
  ASSERT_EQ(::symlink(cible.c_str(), (t / "lien.txt").c_str()), 0);
  TListeApi liste;
  liste.Append("n");
  SauveListe(liste, t / "lien.txt");
  EXPECT_EQ(LitFichier(cible), "n\r\n");
  struct stat st {};
  ASSERT_EQ(::lstat((t / "lien.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// Lowers the file-size limit for the life of the object (SIGXFSZ is ignored
// by the test program, so writes fail with EFBIG).
class TLimiteTaille {
 public:
  explicit TLimiteTaille(rlim_t octets) {
    ::getrlimit(RLIMIT_FSIZE, &avant_);
    rlimit r = avant_;
    r.rlim_cur = octets;
    ::setrlimit(RLIMIT_FSIZE, &r);
  }
  ~TLimiteTaille() { ::setrlimit(RLIMIT_FSIZE, &avant_); }

 private:
  rlimit avant_{};
};

TEST(FichierListe, AFailedWriteLeavesTheOldFileWhole) {
  TDossierTemporaire t;
  const std::string ancien(5000, 'o');
  const std::string chemin = t.Ecrit("l.txt", ancien);
  TListeApi liste;
  for (int i = 0; i < 1000; ++i)
    liste.Append(
        "une entr\xE9"
        "e assez longue");
  {
    TLimiteTaille limite(4096);
    EXPECT_EQ(MessageDe([&] { SauveListe(liste, chemin); }),
              "Erreur \xE0 l'enregistrement du flux");
  }
  EXPECT_EQ(LitFichier(chemin), ancien);
  int fichiers = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(t.Chemin())) ++fichiers;
  EXPECT_EQ(fichiers, 1) << "the temporary file is removed";
}

TEST(FichierListe, DevicesAreWrittenInPlaceNeverReplaced) {
  TListeApi liste;
  liste.Append("x");
  EXPECT_EQ(MessageDe([&] { SauveListe(liste, "/dev/null"); }), "<no error>");
  EXPECT_EQ(MessageDe([&] { SauveListe(liste, "/dev/full"); }),
            "Erreur \xE0 l'enregistrement du flux");
  struct stat st {};
  ASSERT_EQ(::stat("/dev/full", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode)) << "/dev/full is still the device";
}

TEST(FichierListe, FifoWithoutReaderCannotBeCreatedAndDoesNotBlock) {
  TDossierTemporaire t;
  const std::string fifo = t / "tube";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  TListeApi liste;
  EXPECT_EQ(MessageDe([&] { SauveListe(liste, fifo); }),
            "Impossible de cr\xE9"
            "er le fichier " +
                fifo);
}

// The names in `dossier`, sorted.
std::vector<std::string> NomsDans(const std::string& dossier) {
  std::vector<std::string> noms;
  for (const auto& e : std::filesystem::directory_iterator(dossier)) {
    noms.push_back(e.path().filename());
  }
  std::sort(noms.begin(), noms.end());
  return noms;
}

class ChargementNonRegulierTest : public ::testing::TestWithParam<test::CasFichierNonRegulier> {};

// Only a regular file loads: the others would block the open, never end,
// or fail; each is refused at once and the list stays as it was.
TEST_P(ChargementNonRegulierTest, IsRefusedAtOnceAndLeavesTheList) {
  TDossierTemporaire t;
  const std::string chemin = GetParam().chemin(t);
  TListeApi liste;
  liste.SetCapacity(40);
  liste.Append("garde");
  EXPECT_EQ(MessageDe([&] { ChargeListe(liste, chemin); }),
            "Impossible d'ouvrir le fichier " + chemin);
  EXPECT_EQ(liste.Text(), "garde\r\n");
  EXPECT_EQ(liste.Capacity(), 40u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChargementNonRegulierTest,
    ::testing::ValuesIn(test::FichiersNonReguliers({
        {"LinkToAnEndlessDevice",
         [](const auto& t) { return test::FaitLien(t, "lien.txt", "/dev/zero"); }},
        {"DanglingLink", [](const auto& t) { return test::FaitLien(t, "lien.txt", "absent"); }},
    })),
    test::NomDeCas());

constexpr uid_t kPersonne = 65534;  // nobody
constexpr gid_t kAucunGroupe = 65534;

// While it lives, the test acts as the unprivileged user nobody, without
// supplementary groups, when it runs as root; otherwise as itself.
class TSansPrivilege {
 public:
  TSansPrivilege() {
    if (::geteuid() != 0) return;
    groupes_.resize(static_cast<std::size_t>(::getgroups(0, nullptr)));
    // Without its groups read back, the test keeps its privileges.
    if (::getgroups(static_cast<int>(groupes_.size()), groupes_.data()) < 0) return;
    actif_ =
        ::setgroups(0, nullptr) == 0 && ::setegid(kAucunGroupe) == 0 && ::seteuid(kPersonne) == 0;
  }
  ~TSansPrivilege() {
    if (!actif_) return;
    EXPECT_EQ(::seteuid(0), 0);
    EXPECT_EQ(::setegid(0), 0);
    EXPECT_EQ(::setgroups(groupes_.size(), groupes_.data()), 0);
  }
  TSansPrivilege(const TSansPrivilege&) = delete;
  TSansPrivilege& operator=(const TSansPrivilege&) = delete;

 private:
  bool actif_ = false;
  std::vector<gid_t> groupes_;
};

struct TIdentiteFichier {
  ino_t inode;
  uid_t proprietaire;
  gid_t groupe;
};

TIdentiteFichier IdentiteDe(const std::string& chemin) {
  struct stat st {};
  EXPECT_EQ(::stat(chemin.c_str(), &st), 0) << chemin;
  return {st.st_ino, st.st_uid, st.st_gid};
}

struct CasIdentite : test::TCas {
  bool root;  // the case needs root, to give the file an owner the saver is not
  // Builds the case under `t` and returns the path to save to; the save
  // then runs unprivileged.
  std::function<std::string(const TDossierTemporaire& t)> prepare;
  const char* fichier;  // what must hold the list afterwards, below `t`
  bool enPlace;         // the file keeps its inode
};

class IdentiteTest : public ::testing::TestWithParam<CasIdentite> {};

// Where a temporary file renamed over the target would not keep it (its
// other names, its owner or group, a folder that takes no new file, the
// link that names it), the file is rewritten where it is.
TEST_P(IdentiteTest, SaveKeepsWhatTheFileIs) {
  const CasIdentite& cas = GetParam();
  if (cas.root && ::geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another owner";
  TDossierTemporaire t;
  ::chmod(t.Chemin().c_str(), 0777);
  const std::string chemin = cas.prepare(t);
  const std::string fichier = t / cas.fichier;
  const bool existait = ::access(fichier.c_str(), F_OK) == 0;
  const TIdentiteFichier avant = existait ? IdentiteDe(fichier) : TIdentiteFichier{};
  TListeApi liste;
  liste.Append("nouvelle");
  // Where the folder takes no new file, the old bytes are kept meanwhile
  // in the per-user folder: one the saver may make.
  const std::string etat = t / "etat";
  ::setenv("XDG_STATE_HOME", etat.c_str(), 1);
  std::string message;
  {
    TSansPrivilege sansPrivilege;
    message = MessageDe([&] { SauveListe(liste, chemin); });
  }
  EXPECT_EQ(message, "<no error>");
  EXPECT_EQ(LitFichier(fichier), "nouvelle\r\n");
  if (existait) {
    const TIdentiteFichier apres = IdentiteDe(fichier);
    EXPECT_EQ(apres.inode == avant.inode, cas.enPlace);
    EXPECT_EQ(apres.proprietaire, avant.proprietaire);
    EXPECT_EQ(apres.groupe, avant.groupe);
  }
  for (const std::string& nom : NomsDans(std::string(PartieDossierDe(fichier)))) {
    EXPECT_EQ(nom.find(".vorsil-"), std::string::npos) << "left behind: " << nom;
  }
  if (::access((etat + "/vorsil").c_str(), F_OK) == 0) {
    EXPECT_EQ(NomsDans(etat + "/vorsil"), std::vector<std::string>{}) << "a copy is left behind";
  }
  ::unsetenv("XDG_STATE_HOME");
}

// `fichier` below `t`, written with `mode`, owned by `uid` and `gid`.
std::string Fichier(const TDossierTemporaire& t, const std::string& fichier, mode_t mode, uid_t uid,
                    gid_t gid) {
  const std::string chemin = t.Ecrit(fichier, "ancienne\r\n");
  EXPECT_EQ(::chmod(chemin.c_str(), mode), 0);
  if (::geteuid() == 0) {
    EXPECT_EQ(::chown(chemin.c_str(), uid, gid), 0);
  }
  return chemin;
}

// The saver: nobody under root, the test's own user otherwise.
uid_t Sauveur() {
  return ::geteuid() == 0 ? kPersonne : ::geteuid();
}
gid_t GroupeDuSauveur() {
  return ::geteuid() == 0 ? kAucunGroupe : ::getegid();
}

INSTANTIATE_TEST_SUITE_P(
    Table, IdentiteTest,
    ::testing::Values(
        CasIdentite{
            "AnOrdinaryFileIsReplacedWhole", false,
            [](const auto& t) { return Fichier(t, "l.txt", 0644, Sauveur(), GroupeDuSauveur()); },
            "l.txt", false},
        CasIdentite{"AWritableFileInAFolderThatTakesNoNewFile", false,
                    [](const auto& t) {
                      const std::string chemin =
                          Fichier(t, "ro/l.txt", 0644, Sauveur(), GroupeDuSauveur());
                      EXPECT_EQ(::chmod((t / "ro").c_str(), 0555), 0);
                      return chemin;
                    },
                    "ro/l.txt", true},
        CasIdentite{"AFileWithASecondName", false,
                    [](const auto& t) {
                      const std::string chemin =
                          Fichier(t, "l.txt", 0644, Sauveur(), GroupeDuSauveur());
                      EXPECT_EQ(::link(chemin.c_str(), (t / "autre.txt").c_str()), 0);
                      return t / "autre.txt";
                    },
                    "l.txt", true},
        CasIdentite{"AFileOfAnotherOwner", true,
                    [](const auto& t) { return Fichier(t, "l.txt", 0666, 0, 0); }, "l.txt", true},
        CasIdentite{"AFileOfAGroupTheSaverIsNotIn", true,
                    [](const auto& t) { return Fichier(t, "l.txt", 0664, kPersonne, 0); }, "l.txt",
                    true},
        CasIdentite{"ADanglingLinkGetsItsTarget", false,
                    [](const auto& t) {
                      EXPECT_EQ(::chmod(t.Cree("sous").c_str(), 0777), 0);
                      EXPECT_EQ(::symlink("sous/cible.txt", (t / "lien.txt").c_str()), 0);
                      return t / "lien.txt";
                    },
                    "sous/cible.txt", false}),
    test::NomDeCas());

TEST(FichierListe, ADanglingLinkStaysALink) {
  TDossierTemporaire t;
  ASSERT_EQ(::symlink("cible.txt", (t / "lien.txt").c_str()), 0);
  TListeApi liste;
  liste.Append("n");
  SauveListe(liste, t / "lien.txt");
  struct stat st {};
  ASSERT_EQ(::lstat((t / "lien.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(LitFichier(t / "cible.txt"), "n\r\n");
}

class SignalPendantSauvegardeTest : public ::testing::TestWithParam<int> {};

// A child saves a large list; as soon as its temporary file appears it is
// stopped, sent the signal and let go on. It must end by that signal, with
// the old file whole and no temporary file left.
TEST_P(SignalPendantSauvegardeTest, RemovesTheTemporaryFileAndEndsByTheSignal) {
  TDossierTemporaire t;
  const std::string chemin = t.Ecrit("l.txt", "ancienne\r\n");
  TListeApi liste;
  const std::string entree(1000, 'e');
  for (int i = 0; i < 64 * 1024; ++i) liste.Append(entree);
  const int veille = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(veille, 0);
  ASSERT_GE(::inotify_add_watch(veille, t.Chemin().c_str(), IN_CREATE), 0);
  const pid_t enfant = ::fork();
  ASSERT_GE(enfant, 0);
  if (enfant == 0) {
    ::signal(GetParam(), SIG_DFL);
    SauveListe(liste, chemin);
    ::_exit(0);
  }
  pollfd attente{veille, POLLIN, 0};
  const bool cree = ::poll(&attente, 1, 20000) == 1;
  ::kill(enfant, SIGSTOP);
  ::kill(enfant, GetParam());
  ::kill(enfant, SIGCONT);
  int etat = 0;
  ASSERT_EQ(::waitpid(enfant, &etat, 0), enfant);
  ::close(veille);
  ASSERT_TRUE(cree) << "the temporary file never appeared";
  ASSERT_TRUE(WIFSIGNALED(etat)) << "the child ended by itself: the save was too quick";
  EXPECT_EQ(WTERMSIG(etat), GetParam());
  EXPECT_EQ(NomsDans(t.Chemin()), std::vector<std::string>{"l.txt"});
  EXPECT_EQ(LitFichier(chemin), "ancienne\r\n");
}

INSTANTIATE_TEST_SUITE_P(Signaux, SignalPendantSauvegardeTest,
                         ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(::sigabbrev_np(info.param)); });

}  // namespace
}  // namespace vorsil
