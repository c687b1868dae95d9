// The vorsil command-line tool, run as a process: harvest output, exit
// codes, messages and the search over list files and standard input.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "DossierTemporaire.h"
#include "FichierListe.h"
#include "FichiersSpeciaux.h"
#include "OutilsTest.h"
#include "PanneMemoire.h"

namespace vorsil {
namespace {

using test::LitFichier;
using test::TDossierTemporaire;
using namespace std::string_literals;

struct TResultat {
  int code;
  std::string sortie;
  std::string erreurs;
};

// Runs vorsil with `arguments` (already quoted for the shell) and `entree`
// on its standard input, for at most 60 s. Its standard output goes to a
// file read back, or where `redirection` says (">/dev/full", ">&-"). The
// shell runs `avant` first (a limit such as "ulimit -v 100000").
TResultat Lance(const std::string& arguments, const std::string& entree = "",
                const std::string& redirection = "", const std::string& avant = "true") {
  TDossierTemporaire t;
  t.Ecrit("entree", entree);
  const std::string sortie = redirection.empty() ? " >" + (t / "sortie") : " " + redirection;
  const std::string commande = avant + "; exec timeout 60 " + VORSIL_EXE + " " + arguments + " <" +
                               (t / "entree") + sortie + " 2>" + (t / "erreurs");
  const int etat = std::system(commande.c_str());
  return {WIFEXITED(etat) ? WEXITSTATUS(etat) : -1, LitFichier(t / "sortie"),
          LitFichier(t / "erreurs")};
}

std::string Q(const std::string& s) {
  return "'" + s + "'";
}

class OutilTest : public ::testing::Test {
 protected:
  OutilTest() {
    t.Ecrit("src/a.pas", "unit a;\nimplementation\nfunction MoveFileA; external 'k';\n");
    t.Ecrit("src/sub/b.pas", "implementation\r\nprocedure Beep; external;\r\n");
    t.Ecrit("src/sub/c.txt", "implementation\nprocedure Ignore; external;\n");
  }
  TDossierTemporaire t;
};

TEST_F(OutilTest, HarvestWritesTheListFileToStandardOutputOrAFile) {
  const std::string attendu =
      "Unit a.pas; function MoveFileA; external 'k';\r\nUnit b.pas; procedure Beep; external;\r\n";
  const TResultat r = Lance("harvest " + Q(t / "src"));
  EXPECT_EQ(r.code, 0) << r.erreurs;
  EXPECT_EQ(r.sortie, attendu);
  EXPECT_EQ(r.erreurs, "") << "no progress when standard error is not a terminal";
  EXPECT_EQ(Lance("harvest " + Q(t / "src/") + " -o " + Q(t / "l.txt")).code, 0);
  EXPECT_EQ(LitFichier(t / "l.txt"), attendu);
}

TEST_F(OutilTest, HarvestFailureKeepsTheEntriesFoundSoFar) {
  t.Ecrit("src/z/d.pas", "implementation\nfunction Z; external;\n");
  // A dangling link that matches fails to open: code 2, and the walk ends
  // there, before sub/b.pas and z/d.pas.
  ASSERT_EQ(::symlink("nulle-part", (t / "src/sub/absent.pas").c_str()), 0);
  const TResultat r = Lance("harvest " + Q(t / "src"));
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.sortie, "Unit a.pas; function MoveFileA; external 'k';\r\n");
  EXPECT_THAT(r.erreurs, ::testing::HasSubstr("absent.pas: Fichier introuvable"));
}

TEST_F(OutilTest, HarvestOfAFolderWithoutSourcesIsEmpty) {
  const TResultat r = Lance("harvest " + Q(t.Cree("vide")));
  EXPECT_EQ(r.code, 0) << r.erreurs;
  EXPECT_EQ(r.sortie, "");
}

struct CasDossier {
  const char* nom;
  std::function<std::string(const TDossierTemporaire&)> dossier;
  const char* message;  // "%s" stands for the folder
};

void PrintTo(const CasDossier& cas, std::ostream* os) {
  *os << cas.nom;
}

class DossierRefuseTest : public ::testing::TestWithParam<CasDossier> {};

// A folder the harvest cannot start from is named, exit 2, and nothing is
// written: neither the output file nor standard output.
TEST_P(DossierRefuseTest, IsNamedAndNothingIsWritten) {
  TDossierTemporaire t;
  const std::string dossier = GetParam().dossier(t);
  std::string attendu = GetParam().message;
  attendu.replace(attendu.find("%s"), 2, dossier);
  TResultat r = Lance("harvest " + Q(dossier) + " -o " + Q(t / "l.txt"));
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.erreurs, "vorsil: " + attendu + "\n");
  EXPECT_EQ(LitFichier(t / "l.txt"), "<absent>");
  r = Lance("harvest " + Q(dossier));
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.sortie, "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, DossierRefuseTest,
    ::testing::Values(
        CasDossier{"Empty", [](const auto&) { return std::string(); }, "Nom de dossier vide%s"},
        CasDossier{"Missing", [](const auto& t) { return t / "nulle-part"; },
                   "Dossier introuvable : %s"},
        CasDossier{"AFile", [](const auto& t) { return t.Ecrit("a.pas", "implementation\n"); },
                   "Dossier introuvable : %s"},
        CasDossier{"ALinkToNothing",
                   [](const auto& t) {
                     EXPECT_EQ(::symlink("absent", (t / "lien").c_str()), 0);
                     return t / "lien";
                   },
                   "Dossier introuvable : %s"}),
    test::NomDeCas());

TEST_F(OutilTest, SaveFailureIsReported) {
  const TResultat r = Lance("harvest " + Q(t / "src") + " -o " + Q(t / "absent/l.txt"));
  EXPECT_EQ(r.code, 1);
  EXPECT_THAT(r.erreurs, ::testing::HasSubstr("Impossible de créer le fichier"));
}

struct CasUsage {
  const char* arguments;
  int code;
};

std::ostream& operator<<(std::ostream& os, const CasUsage& c) {
  return os << "'" << c.arguments << "'";
}

class UsageTest : public ::testing::TestWithParam<CasUsage> {};

TEST_P(UsageTest, BadArgumentsPrintTheUsage) {
  const TResultat r = Lance(GetParam().arguments);
  EXPECT_EQ(r.code, GetParam().code);
  const std::string& texte = r.code == 0 ? r.sortie : r.erreurs;
  EXPECT_THAT(texte, ::testing::HasSubstr("Usage :"));
}

INSTANTIATE_TEST_SUITE_P(Table, UsageTest,
                         ::testing::Values(CasUsage{"", 2}, CasUsage{"inconnu", 2},
                                           CasUsage{"harvest", 2}, CasUsage{"harvest a b", 2},
                                           CasUsage{"harvest a -o", 2}, CasUsage{"search", 2},
                                           CasUsage{"search a b c", 2}, CasUsage{"-h", 0},
                                           CasUsage{"--help", 0}));

TEST_F(OutilTest, SearchPrintsTheMatchesEachWithOneLf) {
  const std::string liste =
      t.Ecrit("l.txt", "Unit a.pas; MoveFileA\r\nUnit b.pas; Beep\nUnit c.pas; REMOVE\r");
  TResultat r = Lance("search move " + Q(liste));
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.sortie, "Unit a.pas; MoveFileA\nUnit c.pas; REMOVE\n");
  r = Lance("search nothing " + Q(liste));
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.sortie, "");
  r = Lance("search beep -", "x\r\nUnit b.pas; Beep");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.sortie, "Unit b.pas; Beep\n");
  r = Lance("search beep", "Unit b.pas; Be\0ep"s);
  EXPECT_EQ(r.sortie, "Unit b.pas; Beep\n") << "NUL dropped as a load drops it";
  r = Lance("search ''", "a");
  EXPECT_EQ(r.code, 1);
}

TEST_F(OutilTest, SearchOfAMissingFileIsAnError) {
  const TResultat r = Lance("search move " + Q(t / "absent.txt"));
  EXPECT_EQ(r.code, 2);
  EXPECT_THAT(r.erreurs,
              ::testing::HasSubstr("Impossible d'ouvrir le fichier " + (t / "absent.txt")));
}

struct CasChemin {
  const char* nom;
  std::string fichier;  // bytes of a file name
  std::string montre;   // how the message shows it
};

void PrintTo(const CasChemin& cas, std::ostream* os) {
  *os << cas.nom;
}

class CheminDansMessageTest : public ::testing::TestWithParam<CasChemin> {};

// Only the program's own text goes through the Windows-1252 table: a
// path's bytes go out as they are, its control characters escaped.
TEST_P(CheminDansMessageTest, ShowsThePathsBytesAndEscapesControls) {
  TDossierTemporaire t;
  const CasChemin& cas = GetParam();
  TResultat r = Lance("search x " + Q(t / cas.fichier));
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.erreurs,
            "vorsil: Impossible d'ouvrir le fichier " + t.Chemin() + "/" + cas.montre + "\n");
  // The harvest names the source file that ended it.
  ASSERT_EQ(::symlink("absent", (t / (cas.fichier + ".pas")).c_str()), 0);
  r = Lance("harvest " + Q(t.Chemin()));
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.erreurs, "vorsil: " + t.Chemin() + "/" + cas.montre + ".pas: Fichier introuvable\n");
}

INSTANTIATE_TEST_SUITE_P(
    Table, CheminDansMessageTest,
    ::testing::Values(CasChemin{"Utf8", "d\xC3\xA9j\xC3\xA0", "d\xC3\xA9j\xC3\xA0"},
                      CasChemin{"Latin1", "d\xE9j\xE0", "d\xE9j\xE0"},
                      CasChemin{"Escape", "a\x1b]0;titre\x07z", "a\\x1b]0;titre\\x07z"},
                      CasChemin{"CrLfTab", "a\rb\nc\td", "a\\rb\\nc\\td"},
                      CasChemin{"C1Control",
                                "a\xC2\x9B"
                                "31mb",
                                "a\\xc2\\x9b31mb"},
                      CasChemin{"Delete",
                                "a\x7F"
                                "b",
                                "a\\x7fb"}),
    test::NomDeCas());

TEST_F(OutilTest, OwnTextIsConvertedToUtf8) {
  const TResultat r = Lance("harvest " + Q(t / "src") + " -o " + Q(t / "absent/l.txt"));
  EXPECT_EQ(r.erreurs,
            "vorsil: Impossible de cr\xC3\xA9"
            "er le fichier " +
                (t / "absent/l.txt") + "\n");
}

TEST_F(OutilTest, DashAsOutputIsStandardOutput) {
  const TResultat r = Lance("harvest " + Q(t / "src") + " -o -");
  EXPECT_EQ(r.code, 0) << r.erreurs;
  EXPECT_THAT(r.sortie, ::testing::StartsWith("Unit a.pas;"));
  EXPECT_EQ(LitFichier("-"), "<absent>");
}

TEST_F(OutilTest, AnEmptyFileNameIsAnError) {
  const TResultat r = Lance("search move ''", "Unit a.pas; MoveFileA\r\n");
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.sortie, "");
  EXPECT_EQ(r.erreurs, "vorsil: Nom de fichier vide\n");
}

struct CasSortieRatee {
  const char* nom;
  const char* arguments;  // "%s" stands for the sources, "%l" for a list file
  const char* redirection;
  int code;
};

void PrintTo(const CasSortieRatee& cas, std::ostream* os) {
  *os << cas.nom;
}

class SortieRateeTest : public OutilTest, public ::testing::WithParamInterface<CasSortieRatee> {};

// Output that cannot be written is a failure: harvest 1, search and the
// help 2 (their code for an error), with the message on standard error.
TEST_P(SortieRateeTest, FailsWithItsCode) {
  std::string arguments = GetParam().arguments;
  if (const auto i = arguments.find("%s"); i != std::string::npos) {
    arguments.replace(i, 2, Q(t / "src"));
  }
  if (const auto i = arguments.find("%l"); i != std::string::npos) {
    arguments.replace(i, 2, Q(t.Ecrit("l.txt", "Unit a.pas; MoveFileA\r\n")));
  }
  const TResultat r = Lance(arguments, "", GetParam().redirection);
  EXPECT_EQ(r.code, GetParam().code);
  EXPECT_THAT(r.erreurs, ::testing::HasSubstr("Erreur \xC3\xA0 l'enregistrement du flux"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SortieRateeTest,
    ::testing::Values(CasSortieRatee{"HarvestIntoAFullDisk", "harvest %s", ">/dev/full", 1},
                      CasSortieRatee{"HarvestIntoAClosedOutput", "harvest %s", ">&-", 1},
                      CasSortieRatee{"HarvestToAFullDevice", "harvest %s -o /dev/full", "", 1},
                      CasSortieRatee{"SearchIntoAFullDisk", "search move %l", ">/dev/full", 2},
                      CasSortieRatee{"SearchIntoAClosedOutput", "search move %l", ">&-", 2},
                      CasSortieRatee{"HelpIntoAFullDisk", "--help", ">/dev/full", 2},
                      CasSortieRatee{"HelpIntoAClosedOutput", "--help", ">&-", 2}),
    test::NomDeCas());

class ListeSpecialeTest : public ::testing::TestWithParam<test::CasFichierSpecial> {};

// Search reads a regular file only; the others would block or never end.
TEST_P(ListeSpecialeTest, IsRefusedAtOnce) {
  TDossierTemporaire t;
  const std::string chemin = GetParam().chemin(t);
  const TResultat r = Lance("search x " + Q(chemin));
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.erreurs, "vorsil: Impossible d'ouvrir le fichier " + chemin + "\n");
}

INSTANTIATE_TEST_SUITE_P(Table, ListeSpecialeTest,
                         ::testing::ValuesIn(test::FichiersSpeciaux({
                             {"Folder", [](const auto& t) { return t.Chemin(); }},
                         })),
                         test::NomDeCas());

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSousAsan = true;
#else
constexpr bool kSousAsan = false;
#endif

// A line longer than the memory the program may take: the French message
// at the command's boundary, the command's failure code.
TEST(OutilMemoire, RunningOutOfMemoryIsReportedInFrench) {
  if (kSousAsan) GTEST_SKIP() << "AddressSanitizer cannot run under a memory limit";
  if (test::SousValgrind()) GTEST_SKIP() << "Valgrind cannot run the tool under a memory limit";
  TDossierTemporaire t;
  const std::string ligne(200u << 20, 'x');
  t.Ecrit("l.txt", ligne);
  t.Ecrit("src/a.pas", "implementation\nfunction " + ligne + " external;\n");
  const std::string limite = "ulimit -v 150000";
  TResultat r = Lance("search y " + Q(t / "l.txt"), "", "", limite);
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.erreurs, "vorsil: M\xC3\xA9moire insuffisante\n");
  r = Lance("harvest " + Q(t / "src"), "", "", limite);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.erreurs, "vorsil: M\xC3\xA9moire insuffisante\n");
}

}  // namespace
}  // namespace vorsil
