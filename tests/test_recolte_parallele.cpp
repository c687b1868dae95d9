// The harvest on several threads against the harvest on one: random trees,
// chosen trees that show the hard cases, the Free Pascal sources, and the
// command-line tool's --jobs option.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "ArbreAleatoire.h"
#include "DossierTemporaire.h"
#include "OutilsTest.h"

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
struct CasArbre {
  const char* nom;
  std::function<void(const TDossierTemporaire&, TOuvreurEnPanne&)> construit;
  bool echoue;
};

std::ostream& operator<<(std::ostream& os, const CasArbre& c) {
  return os << c.nom;
}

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

TEST(RecolteParallele, FreePascalSourcesGiveTheSameList) {
  if (!std::filesystem::is_directory(kFreePascal)) GTEST_SKIP() << kFreePascal << " missing";
  const std::unique_ptr<IOuvreurFichiers> ouvreur = OuvreurFichiersHote();
  const TIssue reference = CompareTravaux(kFreePascal, *ouvreur);
  EXPECT_EQ(reference.echec, "");
  EXPECT_GT(reference.texte.size(), 100000u);
}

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

struct CasJobs {
  const char* nom;
  const char* arguments;
  int code;
  const char* message;
};

std::ostream& operator<<(std::ostream& os, const CasJobs& c) {
  return os << c.arguments;
}

class OptionJobs : public ::testing::TestWithParam<CasJobs> {};

TEST_P(OptionJobs, BadValuesAreUsageErrors) {
  const TSortieOutil r = LanceOutil(GetParam().arguments);
  EXPECT_EQ(r.code, GetParam().code) << r.erreurs;
  EXPECT_THAT(r.erreurs, ::testing::HasSubstr(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Table, OptionJobs,
    ::testing::Values(
        CasJobs{"zero", "harvest /nulle-part --jobs 0", 2,
                "nombre de travaux incorrect pour --jobs : « 0 »"},
        CasJobs{"negative", "harvest /nulle-part --jobs -3", 2, "« -3 » (un entier de 1 à 256"},
        CasJobs{"word", "harvest /nulle-part --jobs tous", 2, "« tous »"},
        CasJobs{"empty", "harvest /nulle-part --jobs ''", 2, "«  »"},
        CasJobs{"too_many", "harvest /nulle-part --jobs 257", 2, "« 257 »"},
        CasJobs{"huge", "harvest /nulle-part --jobs 99999999999999999999", 2, "incorrect"},
        CasJobs{"trailing", "harvest /nulle-part --jobs 4x", 2, "« 4x »"},
        CasJobs{"missing", "harvest /nulle-part --jobs", 2, "Usage :"},
        CasJobs{"twice", "harvest /nulle-part --jobs 2 --jobs 3", 2, "Usage :"},
        CasJobs{"good", "harvest /proc/self/fdinfo --jobs 256", 0, ""}),
    test::NomDeCas());

}  // namespace
}  // namespace vorsil
