// The vorsil command-line tool, run as a process: harvest output, exit
// codes, messages and the search over list files and standard input.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include "DossierTemporaire.h"
#include "FichierListe.h"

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
// on its standard input.
TResultat Lance(const std::string& arguments, const std::string& entree = "") {
  TDossierTemporaire t;
  t.Ecrit("entree", entree);
  const std::string commande = std::string(VORSIL_EXE) + " " + arguments + " <" + (t / "entree") +
                               " >" + (t / "sortie") + " 2>" + (t / "erreurs");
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
  const TResultat r = Lance("harvest " + Q(t / "nulle-part"));
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.sortie, "");
}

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

}  // namespace
}  // namespace vorsil
