// The harvest on several threads against the harvest on one: random trees,
// chosen trees that show the hard cases, the Free Pascal sources, the same
// at the machine's limits (descriptors, address space, processes; workers
// short of a resource), and the command-line tool's --jobs option and its
// output file.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "ArbreAleatoire.h"
#include "DossierTemporaire.h"
#include "LecturesRetenues.h"
#include "OutilsTest.h"
#include "PanneMemoire.h"
#include "PannesDescripteurs.h"
#include "PoolTravail.h"
#include "RessourcesRationnees.h"

namespace vorsil {
namespace {

using test::RecolteEnProcessus;
using test::TDossierTemporaire;
using test::TIssue;
using test::TOuvreurEnPanne;

constexpr const char* kFreePascal = "/usr/share/fpcsrc/3.2.2";

// Harvests `racine` on 1, 2 and 8 threads; the last two must give what
// the first gives. Returns the one-thread result.
TIssue CompareTravaux(const std::string& racine, IOuvreurFichiers& ouvreur) {
  const TIssue reference = RecolteEnProcessus(racine, 1, ouvreur);
  EXPECT_EQ(RecolteEnProcessus(racine, 2, ouvreur), reference) << racine << " on 2 threads";
  EXPECT_EQ(RecolteEnProcessus(racine, 8, ouvreur), reference) << racine << " on 8 threads";
  return reference;
}

TEST(RecolteParallele, RandomTreesGiveTheBytesOfTheOneThreadHarvest) {
  int echecs = 0;
  for (unsigned graine = 0; graine < 80; ++graine) {
    SCOPED_TRACE("seed " + std::to_string(graine));
    TDossierTemporaire t;
    TOuvreurEnPanne ouvreur;
    std::mt19937 aleatoire(graine);
    test::TArbreAleatoire arbre(
        t.Cree("src"), [&] { return aleatoire() % 256; }, ouvreur);
    arbre.Construit(10 + graine % 50);
    if (!CompareTravaux(t / "src", ouvreur).echec.empty()) ++echecs;
  }
  // The trees must provoke failures too, or the failure path goes untried.
  EXPECT_GT(echecs, 10);
  EXPECT_LT(echecs, 70);
}

// A chosen tree: how to build it under `racine`, and what the one-thread
// harvest must show for the case to test what it says.
struct CasArbre : test::TCas {
  std::function<void(const TDossierTemporaire&, TOuvreurEnPanne&)> construit;
  bool echoue;
};

void Source(const TDossierTemporaire& t, const std::string& chemin, const std::string& nom) {
  t.Ecrit(chemin, "implementation\nfunction " + nom + "; external;\n");
}

const CasArbre kCasArbres[] = {
    {"early_failure_stops_before_files_read_ahead",
     [](const TDossierTemporaire& t, TOuvreurEnPanne&) {
       Source(t, "src/a.pas", "A");
       std::filesystem::create_symlink(t / "nulle-part", t / "src/b.pas");
       for (int i = 0; i < 300; ++i) Source(t, "src/c" + std::to_string(i) + ".pas", "C");
       for (int i = 0; i < 50; ++i) Source(t, "src/sous" + std::to_string(i) + "/d.pas", "D");
     },
     true},
    {"failure_midway_keeps_the_entries_before_it",
     [](const TDossierTemporaire& t, TOuvreurEnPanne& o) {
       Source(t, "src/a.pas", "A");
       std::string texte = "implementation\n";
       for (int i = 0; i < 2000; ++i) texte += "function F" + std::to_string(i) + "; external;\n";
       o.pannes[t.Ecrit("src/b.pas", texte)] = texte.size() / 2;
       for (int i = 0; i < 100; ++i) Source(t, "src/z/c" + std::to_string(i) + ".pas", "C");
     },
     true},
    {"failure_deep_in_a_later_folder",
     [](const TDossierTemporaire& t, TOuvreurEnPanne&) {
       for (int i = 0; i < 40; ++i) Source(t, "src/d" + std::to_string(i) + "/a.pas", "A");
       std::filesystem::create_symlink("b.pas", t / "src/d37/b.pas");  // a loop
     },
     true},
    {"folders_linked_to_each_other_and_to_ancestors",
     [](const TDossierTemporaire& t, TOuvreurEnPanne&) {
       Source(t, "src/a/x.pas", "X");
       Source(t, "src/b/y.pas", "Y");
       std::filesystem::create_directory_symlink(t / "src/b", t / "src/a/vers-b");
       std::filesystem::create_directory_symlink(t / "src/a", t / "src/b/vers-a");
       std::filesystem::create_directory_symlink(t / "src", t / "src/a/racine");
       std::filesystem::create_directory_symlink("..", t / "src/b/parent");
     },
     false},
    {"more_folders_than_are_listed_ahead",
     [](const TDossierTemporaire& t, TOuvreurEnPanne&) {
       for (int i = 0; i < 1500; ++i)
         Source(t, "src/" + std::to_string(i % 7) + "/" + std::to_string(i) + "/a.pas", "A");
     },
     false},
    {"a_chain_of_300_folders",
     [](const TDossierTemporaire& t, TOuvreurEnPanne&) {
       std::string chemin = "src";
       for (int i = 0; i < 300; ++i) {
         chemin += "/d";
         if (i % 10 == 0) Source(t, chemin + "/a.pas", "Niveau" + std::to_string(i));
       }
       std::filesystem::create_directory_symlink(t / "src", t.Cree(chemin) + "/retour");
     },
     false},
    {"fifos_hidden_entries_and_folders_named_like_sources",
     [](const TDossierTemporaire& t, TOuvreurEnPanne&) {
       Source(t, "src/.cache/a.pas", "Cachee");
       Source(t, "src/.b.pas", "B");
       Source(t, "src/dossier.pas/c.pas", "C");
       ASSERT_EQ(::mkfifo((t / "src/tube.pas").c_str(), 0600), 0);
       Source(t, "src/z.pas", "Z");
     },
     false},
};

class RecolteParalleleArbre : public ::testing::TestWithParam<CasArbre> {};

TEST_P(RecolteParalleleArbre, GivesTheBytesOfTheOneThreadHarvest) {
  TDossierTemporaire t;
  TOuvreurEnPanne ouvreur;
  t.Cree("src");
  GetParam().construit(t, ouvreur);
  const TIssue reference = CompareTravaux(t / "src", ouvreur);
  EXPECT_EQ(!reference.echec.empty(), GetParam().echoue) << reference;
  EXPECT_NE(reference.texte, "");
}

INSTANTIATE_TEST_SUITE_P(Table, RecolteParalleleArbre, ::testing::ValuesIn(kCasArbres),
                         test::NomDeCas());

// A folder reached twice, through a link later in walk order: the workers
// are made to read the later path first, so that it claims the real folder
// ahead; the walk must then read the earlier path itself.
struct CasRevendication : test::TCas {
  std::function<void(const TDossierTemporaire&)> construit;
  const char* retenu;  // the earlier path, held back...
  // ...until this folder below the later path is read: a subfolder, made
  // only once the later path's claim is won
  const char* apres;
};

const CasRevendication kCasRevendications[] = {
    {"a_folder_claimed_first_through_a_later_link",
     [](const TDossierTemporaire& t) {
       Source(t, "src/a/x.pas", "X");
       Source(t, "src/a/sous/y.pas", "Y");
       t.Cree("src/z");
       std::filesystem::create_directory_symlink("../a", t / "src/z/lien");
     },
     "src/a", "src/z/lien/sous"},
    {"a_subtree_claimed_first_through_a_later_link",
     [](const TDossierTemporaire& t) {
       Source(t, "src/a/b/x.pas", "X");
       Source(t, "src/a/b/c/y.pas", "Y");
       Source(t, "src/a/b/c/d/z.pas", "Z");
       t.Cree("src/z");
       std::filesystem::create_directory_symlink("../a/b", t / "src/z/lien");
     },
     "src/a/b", "src/z/lien/c/d"},
};

class RecolteRevendication : public ::testing::TestWithParam<CasRevendication> {};

TEST_P(RecolteRevendication, GivesTheBytesOfTheOneThreadHarvest) {
  TDossierTemporaire t;
  // Opened first, and held until a worker reads the earlier path: so the
  // walk's thread cannot read that folder itself before the claim is lost.
  Source(t, "src/0.pas", "Zero");
  GetParam().construit(t);
  TOuvreurEnPanne hote;
  const TIssue reference = RecolteEnProcessus(t / "src", 1, hote);
  ASSERT_EQ(reference.echec, "");
  ASSERT_THAT(reference.texte, ::testing::HasSubstr("function X"));
  for (const unsigned travaux : {2u, 8u}) {
    SCOPED_TRACE(std::to_string(travaux) + " threads");
    test::TJournalLectures journal;
    const std::unique_ptr<ISystemeListage> systeme = SystemeListageHote();
    test::TListageRetenu listage(*systeme, journal, t / GetParam().retenu, t / GetParam().apres);
    test::TOuvreurRetenu ouvreur(hote, journal, t / "src/0.pas", t / GetParam().retenu);
    EXPECT_EQ(RecolteEnProcessus(t / "src", travaux, ouvreur, &listage), reference);
    // Read ahead with its claim lost, then again by the walk.
    EXPECT_GE(journal.Lectures(t / GetParam().retenu), 2u);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, RecolteRevendication, ::testing::ValuesIn(kCasRevendications),
                         test::NomDeCas());

// The pool's hand-off: every task given, from several threads at once and
// in both lanes, runs once, while its threads go to sleep between bursts
// and are woken again. A task left waiting while every thread sleeps
// leaves the count short: the wait ends and the check fails.
TEST(RecolteParallele, ThePoolRunsEveryTaskOnceBetweenSleeps) {
  using namespace std::chrono_literals;
  constexpr int kDonneurs = 3, kRafales = 20, kParRafale = 200;
  constexpr int kTotal = kDonneurs * kRafales * kParRafale;
  outil::TPoolTravail pool(4);
  ASSERT_GT(pool.Fils(), 0u);
  std::atomic<int> faites{0};
  std::vector<std::thread> donneurs;
  for (int d = 0; d < kDonneurs; ++d) {
    donneurs.emplace_back([&, d] {
      for (int r = 0; r < kRafales; ++r) {
        for (int i = 0; i < kParRafale; ++i)
          pool.Ajoute([&] { faites.fetch_add(1); }, (i + d) % 3 == 0);
        std::this_thread::sleep_for(300us);  // longer than the threads watch
      }
    });
  }
  for (std::thread& donneur : donneurs) donneur.join();
  const auto limite = std::chrono::steady_clock::now() + 20s;
  while (faites.load() < kTotal && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(1ms);
  pool.Arrete();
  EXPECT_EQ(faites.load(), kTotal);
}

TEST(RecolteParallele, FreePascalSourcesGiveTheSameList) {
  if (!std::filesystem::is_directory(kFreePascal)) GTEST_SKIP() << kFreePascal << " missing";
  const std::unique_ptr<IOuvreurFichiers> ouvreur = OuvreurFichiersHote();
  const TIssue reference = CompareTravaux(kFreePascal, *ouvreur);
  EXPECT_EQ(reference.echec, "");
  EXPECT_GT(reference.texte.size(), 100000u);
}

// Random trees whose listings and opens fail on the workers for want of a
// resource, three times in four: the work goes back to the walk's thread.
TEST(RecolteParallele, WorkersShortOfResourcesGiveTheBytesOfTheOneThreadHarvest) {
  for (unsigned graine = 0; graine < 30; ++graine) {
    SCOPED_TRACE("seed " + std::to_string(graine));
    TDossierTemporaire t;
    TOuvreurEnPanne hote;
    std::mt19937 aleatoire(500 + graine);
    test::TArbreAleatoire(
        t.Cree("src"), [&] { return aleatoire() % 256; }, hote)
        .Construit(20 + graine % 40);
    const TIssue reference = RecolteEnProcessus(t / "src", 1, hote);
    const std::unique_ptr<ISystemeListage> systeme = SystemeListageHote();
    test::TListageRationne listage(*systeme);
    test::TOuvreurRationne ouvreur(hote);
    for (const unsigned travaux : {2u, 8u})
      EXPECT_EQ(RecolteEnProcessus(t / "src", travaux, ouvreur, &listage), reference)
          << travaux << " threads";
  }
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSousAsan = true;
#else
constexpr bool kSousAsan = false;
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSousSanitiseur = true;
#else
constexpr bool kSousSanitiseur = false;
#endif

// A limit of the machine set in a child process before its harvest.
struct CasLimite : test::TCas {
  // Sets the limit; false when this process cannot (the row is skipped).
  std::function<bool()> pose;
  bool espaceAdresses;  // a limit of the address space, which the
                        // sanitizers and Valgrind cannot run under
  bool descripteurs;    // a limit of descriptors, which the checks of
                        // UndefinedBehaviorSanitizer (through a pipe) need
};

// Leaves the process `libres` descriptors to open: the free numbers below
// the highest one open are taken first (by /dev/null), then the limit is
// set just above. False when the limit cannot be set.
bool LaisseDescripteurs(rlim_t libres) {
  int haut = 0;
  for (int fd = 0; fd < 1024; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1) haut = fd;
  }
  int fd;
  while ((fd = ::open("/dev/null", O_RDONLY)) >= 0 && fd < haut) {
  }
  if (fd >= 0) ::close(fd);
  const rlimit limite{static_cast<rlim_t>(haut) + 1 + libres,
                      static_cast<rlim_t>(haut) + 1 + libres};
  return ::setrlimit(RLIMIT_NOFILE, &limite) == 0;
}

// The address space in use now, in bytes.
rlim_t EspaceEnUsage() {
  std::ifstream statm("/proc/self/statm");
  rlim_t pages = 0;
  statm >> pages;
  return pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

bool Pose(int ressource, rlim_t valeur) {
  const rlimit limite{valeur, valeur};
  return ::setrlimit(ressource, &limite) == 0;
}

// Writes a piece of text to `fd`, its size first.
void EcritMorceau(int fd, const std::string& texte) {
  const std::size_t taille = texte.size();
  std::string message(reinterpret_cast<const char*>(&taille), sizeof taille);
  message += texte;
  std::string_view reste = message;
  while (!reste.empty()) {
    const ssize_t n = ::write(fd, reste.data(), reste.size());
    if (n <= 0) ::_exit(3);
    reste.remove_prefix(static_cast<std::size_t>(n));
  }
}

bool LitMorceau(FILE* flux, std::string& texte) {
  std::size_t taille = 0;
  if (std::fread(&taille, sizeof taille, 1, flux) != 1) return false;
  texte.resize(taille);
  return std::fread(texte.data(), 1, taille, flux) == taille;
}

// The harvest of `racine` on `travaux` threads in a child process under the
// limit that `pose` sets, through `listage` when given; a child that could
// not set it or died is told in `echec`.
TIssue RecolteSousLimite(const std::string& racine, unsigned travaux, IOuvreurFichiers& ouvreur,
                         const std::function<bool()>& pose, ISystemeListage* listage = nullptr) {
  int tube[2];
  if (::pipe(tube) != 0) return {"", "no pipe", ""};
  const pid_t fils = ::fork();
  if (fils == 0) {
    ::close(tube[0]);
    if (!pose()) ::_exit(2);
    const TIssue issue = RecolteEnProcessus(racine, travaux, ouvreur, listage);
    EcritMorceau(tube[1], issue.texte);
    EcritMorceau(tube[1], issue.echec);
    EcritMorceau(tube[1], issue.fichier);
    ::_exit(0);
  }
  ::close(tube[1]);
  TIssue issue;
  FILE* flux = ::fdopen(tube[0], "rb");
  const bool lu = LitMorceau(flux, issue.texte) && LitMorceau(flux, issue.echec) &&
                  LitMorceau(flux, issue.fichier);
  std::fclose(flux);
  int etat = 0;
  ::waitpid(fils, &etat, 0);
  if (!lu || !WIFEXITED(etat) || WEXITSTATUS(etat) != 0)
    issue.echec = "child ended with status " + std::to_string(etat);
  return issue;
}

class RecolteSousLimites : public ::testing::TestWithParam<CasLimite> {};

// Random trees harvested on 1, 2 and 8 threads under the same limit, each
// in a child process: the bytes, the failure and the last file agree.
TEST_P(RecolteSousLimites, EveryThreadCountGivesTheBytesOfOne) {
  if (test::SousValgrind()) GTEST_SKIP() << "Valgrind keeps descriptors and memory of its own";
  if (GetParam().espaceAdresses && kSousSanitiseur)
    GTEST_SKIP() << "a sanitizer cannot run under a limit of the address space";
  if (GetParam().descripteurs && kSousAsan)
    GTEST_SKIP() << "UndefinedBehaviorSanitizer reads memory through a pipe of its own";
  TDossierTemporaire t;
  ASSERT_EQ(::chmod(t.Chemin().c_str(), 0755), 0);  // readable by nobody
  // First 50 folders of 4 sources, then random trees.
  for (int d = 0; d < 50; ++d) {
    for (int f = 0; f < 4; ++f)
      Source(t, "large/d" + std::to_string(d) + "/f" + std::to_string(f) + ".pas", "F");
  }
  for (unsigned graine = 0; graine < 12; ++graine) {
    SCOPED_TRACE("seed " + std::to_string(graine));
    std::string racine = t / "large";
    TOuvreurEnPanne ouvreur;
    if (graine > 0) {
      racine = t.Cree("arbre" + std::to_string(graine));
      std::mt19937 aleatoire(700 + graine);
      test::TArbreAleatoire(
          racine, [&] { return aleatoire() % 256; }, ouvreur)
          .Construit(30 + graine * 5);
    }
    const TIssue reference = RecolteSousLimite(racine, 1, ouvreur, GetParam().pose);
    if (reference.echec.find("status 512") != std::string::npos)
      GTEST_SKIP() << "this process cannot set the limit";
    ASSERT_THAT(reference.echec, ::testing::Not(::testing::HasSubstr("status")));
    ASSERT_THAT(reference.echec, ::testing::Not(::testing::HasSubstr("Trop de fichiers")))
        << "the limit must leave the one-thread harvest enough";
    for (const unsigned travaux : {2u, 8u})
      EXPECT_EQ(RecolteSousLimite(racine, travaux, ouvreur, GetParam().pose), reference)
          << travaux << " threads";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RecolteSousLimites,
    ::testing::Values(
        // One descriptor to open: the walk needs one at a time.
        CasLimite{{"one_descriptor_left"}, [] { return LaisseDescripteurs(1); }, false, true},
        // Room for the walk, not for eight threads' stacks of 8 MB.
        CasLimite{{"small_address_space"},
                  [] { return Pose(RLIMIT_AS, EspaceEnUsage() + (rlim_t{40} << 20)); },
                  true,
                  false},
        // RLIMIT_NPROC binds only a user without privileges: the child
        // becomes nobody, and may start two threads at most.
        CasLimite{{"threads_refused_to_nobody"},
                  [] {
                    if (::geteuid() != 0) return false;
                    return Pose(RLIMIT_NPROC, 3) && ::setgid(65534) == 0 && ::setuid(65534) == 0;
                  },
                  false,
                  false}),
    test::NomDeCas());

// The tool as a process: code, standard output and standard error.
struct TSortieOutil {
  int code;
  std::string sortie;
  std::string erreurs;
  bool operator==(const TSortieOutil&) const = default;
};

std::ostream& operator<<(std::ostream& os, const TSortieOutil& s) {
  return os << "{code " << s.code << ", " << s.sortie.size() << " bytes, '" << s.erreurs << "'}";
}

TSortieOutil LanceOutil(const std::string& arguments) {
  TDossierTemporaire t;
  const std::string commande = std::string(VORSIL_EXE) + " " + arguments + " </dev/null >" +
                               (t / "sortie") + " 2>" + (t / "erreurs");
  const int etat = std::system(commande.c_str());
  return {WIFEXITED(etat) ? WEXITSTATUS(etat) : -1, test::LitFichier(t / "sortie"),
          test::LitFichier(t / "erreurs")};
}

TEST(RecolteParallele, ToolGivesTheSameBytesMessageAndCodeOnEveryJobCount) {
  std::vector<std::string> racines;
  TDossierTemporaire t;
  for (unsigned graine = 0; graine < 12; ++graine) {
    const std::string racine = t.Cree("arbre" + std::to_string(graine));
    TOuvreurEnPanne sansPanneEnProcessus;  // the tool reads with the host's opener
    std::mt19937 aleatoire(1000 + graine);
    test::TArbreAleatoire(
        racine, [&] { return aleatoire() % 256; }, sansPanneEnProcessus)
        .Construit(40);
    racines.push_back(racine);
  }
  if (std::filesystem::is_directory(kFreePascal)) racines.push_back(kFreePascal);
  for (const std::string& racine : racines) {
    const TSortieOutil reference = LanceOutil("harvest '" + racine + "' --jobs 1");
    EXPECT_EQ(LanceOutil("harvest '" + racine + "' --jobs 8"), reference) << racine;
    EXPECT_EQ(LanceOutil("harvest '" + racine + "'"), reference) << racine << ", default jobs";
  }
}

// The list file the tool writes with -o: where it already is, what
// becomes of it, before the harvest.
struct CasFichierSortie : test::TCas {
  std::function<void(const TDossierTemporaire&)> prepare;
  bool echoue;  // the harvest fails midway
};

class FichierSortie : public ::testing::TestWithParam<CasFichierSortie> {};

// A complete harvest: the file holds the bytes that standard output gets,
// on one thread and on eight, with the same message and code; no temporary
// file is left, and the other names of the old file see it. A harvest that
// fails midway leaves the file as it was, and says so after its message.
TEST_P(FichierSortie, HoldsTheBytesOfStandardOutput) {
  TDossierTemporaire t;
  for (int i = 0; i < 30; ++i) Source(t, "src/d" + std::to_string(i) + "/a.pas", "A");
  if (GetParam().echoue) std::filesystem::create_symlink("nulle-part", t / "src/d17/b.pas");
  const TSortieOutil attendu = LanceOutil("harvest '" + (t / "src") + "' --jobs 1");
  ASSERT_EQ(attendu.code, GetParam().echoue ? 1 : 0) << attendu;
  ASSERT_GT(attendu.sortie.size(), 100u);
  for (const char* travaux : {"1", "8"}) {
    SCOPED_TRACE(std::string("--jobs ") + travaux);
    TDossierTemporaire sortie;
    GetParam().prepare(sortie);
    const std::string avant = test::LitFichier(sortie / "l.txt");
    const TSortieOutil r = LanceOutil("harvest '" + (t / "src") + "' -o '" + (sortie / "l.txt") +
                                      "' --jobs " + travaux);
    const std::string contenu = GetParam().echoue ? avant : attendu.sortie;
    const std::string nonEnregistree =
        "vorsil: Liste non enregistr\xC3\xA9"
        "e, fichier laiss\xC3\xA9 tel qu'il \xC3\xA9tait : " +
        (sortie / "l.txt") + "\n";
    EXPECT_EQ(r.code, attendu.code);
    EXPECT_EQ(r.erreurs, attendu.erreurs + (GetParam().echoue ? nonEnregistree : ""));
    EXPECT_EQ(test::LitFichier(sortie / "l.txt"), contenu);
    if (std::filesystem::exists(sortie / "autre-nom")) {
      EXPECT_EQ(test::LitFichier(sortie / "autre-nom"), contenu);
    }
    for (const auto& e : std::filesystem::directory_iterator(sortie.Chemin()))
      EXPECT_EQ(e.path().filename().string().find(".vorsil-"), std::string::npos) << e.path();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FichierSortie,
    ::testing::Values(
        CasFichierSortie{{"new_file"}, [](const TDossierTemporaire&) {}, false},
        CasFichierSortie{{"new_file_after_a_failure"}, [](const TDossierTemporaire&) {}, true},
        CasFichierSortie{{"old_file_replaced"},
                         [](const TDossierTemporaire& s) { s.Ecrit("l.txt", "ancien\r\n"); },
                         false},
        CasFichierSortie{{"old_file_kept_after_a_failure"},
                         [](const TDossierTemporaire& s) { s.Ecrit("l.txt", "ancien\r\n"); },
                         true},
        CasFichierSortie{{"hard_linked_file_rewritten_in_place_after_a_complete_harvest"},
                         [](const TDossierTemporaire& s) {
                           s.Ecrit("l.txt", std::string(5000, 'x'));
                           std::filesystem::create_hard_link(s / "l.txt", s / "autre-nom");
                         },
                         false},
        CasFichierSortie{{"hard_linked_file_kept_after_a_failure"},
                         [](const TDossierTemporaire& s) {
                           s.Ecrit("l.txt", std::string(5000, 'x'));
                           std::filesystem::create_hard_link(s / "l.txt", s / "autre-nom");
                         },
                         true},
        CasFichierSortie{{"link_to_the_old_file"},
                         [](const TDossierTemporaire& s) {
                           s.Ecrit("autre-nom", "ancien\r\n");
                           std::filesystem::create_symlink("autre-nom", s / "l.txt");
                         },
                         false}),
    test::NomDeCas());

TEST(FichierSortieMode, KeepsTheModeOfTheOldFile) {
  TDossierTemporaire t;
  Source(t, "src/a.pas", "A");
  t.Ecrit("l.txt", "ancien\r\n");
  ASSERT_EQ(::chmod((t / "l.txt").c_str(), 0640), 0);
  EXPECT_EQ(LanceOutil("harvest '" + (t / "src") + "' -o '" + (t / "l.txt") + "'").code, 0);
  struct stat st {};
  ASSERT_EQ(::stat((t / "l.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// The host's listing, except that folder `cible` is read with every
// descriptor of the process taken, as when other work holds them all.
class TListageSansDescripteur : public ISystemeListage {
 public:
  TListageSansDescripteur(ISystemeListage& hote, std::string cible)
      : hote_(hote), cible_(std::move(cible)) {}
  std::unique_ptr<IListage> Ouvre(const std::string& dossier, const std::string& motif,
                                  unsigned masque) override {
    const auto epuises = EpuiseSiCible(dossier);
    return hote_.Ouvre(dossier, motif, masque);
  }
  std::optional<TIdentiteDossier> Identite(const std::string& dossier) override {
    return hote_.Identite(dossier);
  }
  std::unique_ptr<IDossierLu> LitDossier(const std::string& dossier) override {
    const auto epuises = EpuiseSiCible(dossier);
    return hote_.LitDossier(dossier);
  }

 private:
  std::unique_ptr<test::TDescripteursEpuises> EpuiseSiCible(const std::string& dossier) const {
    if (dossier != cible_) return nullptr;
    return std::make_unique<test::TDescripteursEpuises>();
  }

  ISystemeListage& hote_;
  const std::string cible_;
};

// A folder of the tree whose listing finds no descriptor left, and the
// entries the harvest must hold when it fails there.
struct CasSansDescripteur : test::TCas {
  const char* dossier;
  const char* derniere;  // the last routine appended; empty: none
  const char* suivante;  // the first routine that must not be
};

class RecolteSansDescripteur : public ::testing::TestWithParam<CasSansDescripteur> {};

// On one thread and on eight, in a child process: the harvest fails there
// with code 4's message, after the entries before that folder and no
// other, whatever thread met the failure first.
TEST_P(RecolteSansDescripteur, FailsWhereTheFolderIsWithTheEntriesBeforeIt) {
  if (test::SousValgrind()) GTEST_SKIP() << "Valgrind keeps descriptors of its own";
  if (kSousAsan)
    GTEST_SKIP() << "UndefinedBehaviorSanitizer reads memory through a pipe of its own";
  TDossierTemporaire t;
  for (int d = 0; d < 6; ++d)
    Source(t, "src/d" + std::to_string(d) + "/a.pas", "A" + std::to_string(d));
  TOuvreurEnPanne ouvreur;
  const std::unique_ptr<ISystemeListage> hote = SystemeListageHote();
  TListageSansDescripteur listage(*hote, t / GetParam().dossier);
  const auto sansLimite = [] { return true; };
  const TIssue reference = RecolteSousLimite(t / "src", 1, ouvreur, sansLimite, &listage);
  EXPECT_THAT(reference.echec, ::testing::EndsWith(": Trop de fichiers ouverts"));
  if (*GetParam().derniere != '\0') {
    EXPECT_THAT(reference.texte, ::testing::HasSubstr(GetParam().derniere));
  } else {
    EXPECT_EQ(reference.texte, "");
  }
  EXPECT_THAT(reference.texte, ::testing::Not(::testing::HasSubstr(GetParam().suivante)));
  EXPECT_EQ(RecolteSousLimite(t / "src", 8, ouvreur, sansLimite, &listage), reference)
      << "8 threads";
}

INSTANTIATE_TEST_SUITE_P(
    Table, RecolteSansDescripteur,
    ::testing::Values(CasSansDescripteur{{"at_the_root"}, "src", "", "function A0;"},
                      CasSansDescripteur{
                          {"at_a_subfolder"}, "src/d3", "function A2;", "function A3;"}),
    test::NomDeCas());

// The tool started with only `descripteurs` descriptors allowed and none
// open but 0, 1 and 2, as under `prlimit --nofile`.
TSortieOutil LanceOutilAvecDescripteurs(const std::vector<std::string>& arguments,
                                        rlim_t descripteurs) {
  TDossierTemporaire t;
  const std::string cheminSortie = t / "sortie", cheminErreurs = t / "erreurs";
  std::vector<char*> argv{const_cast<char*>(VORSIL_EXE)};
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const rlimit limite{descripteurs, descripteurs};
  const pid_t fils = ::fork();
  if (fils == 0) {
    const int entree = ::open("/dev/null", O_RDONLY);
    const int sortie = ::open(cheminSortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int erreurs = ::open(cheminErreurs.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (entree < 0 || sortie < 0 || erreurs < 0) ::_exit(126);
    ::dup2(entree, 0);
    ::dup2(sortie, 1);
    ::dup2(erreurs, 2);
    for (int fd = 3; fd < 1024; ++fd) ::close(fd);
    if (::setrlimit(RLIMIT_NOFILE, &limite) != 0) ::_exit(126);
    ::execv(VORSIL_EXE, argv.data());
    ::_exit(127);
  }
  int etat = 0;
  ::waitpid(fils, &etat, 0);
  return {WIFEXITED(etat) ? WEXITSTATUS(etat) : -1, test::LitFichier(t / "sortie"),
          test::LitFichier(t / "erreurs")};
}

// Descriptor limits of the tool's harvest with -o: with four, the list's
// file takes the last one and the root cannot be opened.
struct CasDescripteursOutil : test::TCas {
  rlim_t descripteurs;
  int code;
  const char* message;  // a line of standard error; empty: none
};

class OutilSansDescripteur : public ::testing::TestWithParam<CasDescripteursOutil> {};

TEST_P(OutilSansDescripteur, FailsOnlyWhenTheRootCannotBeOpened) {
  if (test::SousValgrind()) GTEST_SKIP() << "Valgrind keeps descriptors of its own";
  if (kSousAsan)
    GTEST_SKIP() << "UndefinedBehaviorSanitizer reads memory through a pipe of its own";
  TDossierTemporaire t;
  for (int d = 0; d < 3; ++d) Source(t, "src/d" + std::to_string(d) + "/a.pas", "A");
  const TSortieOutil complete = LanceOutil("harvest '" + (t / "src") + "'");
  ASSERT_EQ(complete.code, 0) << complete;
  for (const char* travaux : {"1", "8"}) {
    SCOPED_TRACE(std::string("--jobs ") + travaux);
    const TSortieOutil r = LanceOutilAvecDescripteurs(
        {"harvest", t / "src", "-o", t / "l.txt", "--jobs", travaux}, GetParam().descripteurs);
    EXPECT_EQ(r.code, GetParam().code) << r;
    if (*GetParam().message == '\0') {
      EXPECT_EQ(r.erreurs, "");
    } else {
      EXPECT_THAT(r.erreurs, ::testing::HasSubstr(GetParam().message));
    }
    if (GetParam().code == 0) {
      EXPECT_EQ(test::LitFichier(t / "l.txt"), complete.sortie);
    } else {  // nothing saved: the file is not made
      EXPECT_THAT(r.erreurs, ::testing::EndsWith("tait : " + (t / "l.txt") + "\n"));
      EXPECT_EQ(test::LitFichier(t / "l.txt"), "<absent>");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, OutilSansDescripteur,
                         ::testing::Values(CasDescripteursOutil{{"four_descriptors"},
                                                                4,
                                                                1,
                                                                "src: Trop de fichiers ouverts\n"},
                                           CasDescripteursOutil{{"five_descriptors"}, 5, 0, ""}),
                         test::NomDeCas());

struct CasJobs : test::TCas {
  const char* arguments;
  int code;
  const char* message;
};

class OptionJobs : public ::testing::TestWithParam<CasJobs> {};

TEST_P(OptionJobs, BadValuesAreUsageErrors) {
  const TSortieOutil r = LanceOutil(GetParam().arguments);
  EXPECT_EQ(r.code, GetParam().code) << r.erreurs;
  EXPECT_THAT(r.erreurs, ::testing::HasSubstr(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Table, OptionJobs,
    ::testing::Values(
        CasJobs{"ZeroJobsIsAnError", "harvest /nulle-part --jobs 0", 2,
                "nombre de travaux incorrect pour --jobs : « 0 »"},
        CasJobs{"ANegativeCountIsAnError", "harvest /nulle-part --jobs -3", 2,
                "« -3 » (un entier de 1 à 256"},
        CasJobs{"AWordIsAnError", "harvest /nulle-part --jobs tous", 2, "« tous »"},
        CasJobs{"AnEmptyValueIsAnError", "harvest /nulle-part --jobs ''", 2, "«  »"},
        CasJobs{"MoreThan256JobsIsAnError", "harvest /nulle-part --jobs 257", 2, "« 257 »"},
        CasJobs{"AHugeNumberIsAnError", "harvest /nulle-part --jobs 99999999999999999999", 2,
                "incorrect"},
        CasJobs{"TrailingLettersAreAnError", "harvest /nulle-part --jobs 4x", 2, "« 4x »"},
        CasJobs{"AMissingValueIsAnError", "harvest /nulle-part --jobs", 2, "Usage :"},
        CasJobs{"TheOptionTwiceIsAnError", "harvest /nulle-part --jobs 2 --jobs 3", 2, "Usage :"},
        CasJobs{"The256JobsAreAccepted", "harvest /proc/self/fdinfo --jobs 256", 0, ""}),
    test::NomDeCas());

}  // namespace
}  // namespace vorsil
