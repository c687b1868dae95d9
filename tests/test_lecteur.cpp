// The line reader: line ends, lone CR, byte 26, long lines, and blocks of
// every size giving the same lines.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FichiersMemoire.h"
#include "LecteurLignes.h"
#include "OutilsTest.h"

namespace vorsil {
namespace {

// Reads the in-memory file `octets` (delivered at most `morceau` bytes a
// read) through a line reader of block size `bloc`: `lit` takes the reader
// and a line to fill and returns false at the end. Returns the lines.
template <class Lit>
std::vector<std::string> LitLignes(const std::string& octets, std::size_t bloc, std::size_t morceau,
                                   Lit&& lit) {
  test::TFichiersMemoire fichiers;
  fichiers.morceau = morceau;
  fichiers.fichiers["f"].octets = octets;
  auto f = fichiers.Ouvre("f");
  TLecteurLignes lecteur(*f, bloc);
  std::vector<std::string> lignes;
  std::string_view ligne;
  while (lit(lecteur, ligne)) lignes.emplace_back(ligne);
  return lignes;
}

std::vector<std::string> Lignes(const std::string& octets, std::size_t bloc,
                                std::size_t morceau = SIZE_MAX) {
  return LitLignes(octets, bloc, morceau, [](TLecteurLignes& lecteur, std::string_view& ligne) {
    if (lecteur.FinDeFichier()) return false;
    ligne = lecteur.LitLigne();
    return true;
  });
}

struct CasLignes : test::TCas {
  std::string octets;
  std::vector<std::string> lignes;
};

class LecteurTest : public ::testing::TestWithParam<CasLignes> {};

TEST_P(LecteurTest, GivesTheSameLinesForEveryBlockSize) {
  const CasLignes& c = GetParam();
  for (std::size_t bloc : {1, 2, 3, 5, 16, 4096}) {
    EXPECT_EQ(Lignes(c.octets, bloc), c.lignes) << c.nom << ", block " << bloc;
  }
  EXPECT_EQ(Lignes(c.octets, 4096, 1), c.lignes) << c.nom << ", reads of one byte";
}

// The lines that LigneAvec gives for `mot`.
std::vector<std::string> LignesAvec(const std::string& octets, std::string_view mot,
                                    std::size_t bloc, std::size_t morceau = SIZE_MAX) {
  return LitLignes(octets, bloc, morceau, [mot](TLecteurLignes& lecteur, std::string_view& ligne) {
    return lecteur.LigneAvec(mot, ligne);
  });
}

// Passing over lines a block at a time keeps exactly the lines of the
// table that hold the word, including a word that only a dropped CR
// makes ("ab\rcd" holds "bc") and words across block edges.
TEST_P(LecteurTest, LinesWithAWordAreTheTableLinesThatHoldIt) {
  const CasLignes& c = GetParam();
  for (std::string_view mot : {"a", "b", "bc", "function", "external", "x"}) {
    std::vector<std::string> attendues;
    for (const std::string& l : c.lignes) {
      if (l.find(mot) != std::string::npos) attendues.push_back(l);
    }
    for (std::size_t bloc : {1, 2, 3, 5, 16, 40, 4096}) {
      EXPECT_EQ(LignesAvec(c.octets, mot, bloc), attendues)
          << c.nom << ", word " << mot << ", block " << bloc;
    }
    EXPECT_EQ(LignesAvec(c.octets, mot, 4096, 7), attendues)
        << c.nom << ", word " << mot << ", reads of seven bytes";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LecteurTest,
    ::testing::Values(
        CasLignes{"AnEmptyFileHasNoLine", "", {}}, CasLignes{"LfEndsALine", "a\nb\n", {"a", "b"}},
        CasLignes{"CrLfEndsALine", "a\r\nb\r\n", {"a", "b"}},
        CasLignes{"ALastLineWithoutAnEndIsKept", "a\nb", {"a", "b"}},
        CasLignes{"EmptyLinesAreKept", "\n\na\n\n", {"", "", "a", ""}},
        CasLignes{"ALoneCrIsDropped", "ab\rcd\n", {"abcd"}},
        CasLignes{"AFileOfCrOnlyIsOneLine", "a\rb\rc\r", {"abc"}},
        CasLignes{"ACrBeforeCrLfIsDropped", "a\r\r\nb", {"a", "b"}},
        CasLignes{"ALoneCrAtALinesStartIsDropped", "\rfunction\n", {"function"}},
        CasLignes{"CtrlZAtTheFilesStartEndsIt",
                  std::string("\x1A"
                              "a\n"),
                  {}},
        CasLignes{"CtrlZAtALinesStartEndsTheFile",
                  std::string("a\n\x1A"
                              "b\nc\n"),
                  {"a"}},
        CasLignes{"CtrlZInsideALineStays",
                  std::string("a\x1A"
                              "b\n\x1A"),
                  {std::string("a\x1A"
                               "b")}},
        CasLignes{"CtrlZAfterCrLfEndsTheFile", std::string("a\r\n\x1A"), {"a"}},
        CasLignes{"NulAndHighBytesStay",
                  std::string("a\0\xE9\xFF\n", 5),
                  {std::string("a\0\xE9\xFF", 4)}},
        CasLignes{"ALongLineStaysWhole",
                  std::string(100000, 'x') + "\ny",
                  {std::string(100000, 'x'), "y"}},
        CasLignes{"DeclarationsAmongOtherLinesAreLines",
                  "function F(a: Integer); external 'k32';\nprocedure P;\n{ external }\n"
                  "var x: Integer;\nfunction G; stdcall; external;\nend.",
                  {"function F(a: Integer); external 'k32';", "procedure P;", "{ external }",
                   "var x: Integer;", "function G; stdcall; external;", "end."}}),
    test::NomDeCas());

TEST(Lecteur, ReadFailurePassesThrough) {
  test::TFichiersMemoire fichiers;
  fichiers.fichiers["f"] = {"a\nb\nc\n", 0, 3};
  auto f = fichiers.Ouvre("f");
  TLecteurLignes lecteur(*f, 2);
  ASSERT_FALSE(lecteur.FinDeFichier());
  EXPECT_EQ(lecteur.LitLigne(), "a");
  EXPECT_THROW(
      {
        lecteur.FinDeFichier();
        lecteur.LitLigne();
      },
      EInOutError);
}

}  // namespace
}  // namespace vorsil
