// The harvest's status line redrawn in place: cleared with an escape on a
// terminal that obeys escapes, with blanks on one that does not.

#include <gtest/gtest.h>

#include "LigneProgression.h"
#include "OutilsTest.h"

namespace vorsil::outil {
namespace {

// Checks RemplaceLigne against a table of cases: each gives the width of the line on screen, the
// new text and whether the terminal obeys escapes, and expects both the bytes to send and the
// width to remember for the next redraw.
struct CasLigne : test::TCas {
  std::size_t largeur;  // of the line shown before
  std::string ligne;
  bool echappements;
  std::string attendu;
  std::size_t largeurApres;
};

class LigneProgression : public ::testing::TestWithParam<CasLigne> {};

TEST_P(LigneProgression, ReplacesTheLineShownAndLeavesTheCursorAtItsEnd) {
  const CasLigne& c = GetParam();
  std::size_t largeur = c.largeur;
  // The width goes in as that of the old line and must come back as that of the new one. Without
  // escapes, "ab" over 6 columns needs 6 - 2 = 4 blanks, then 4 backspaces to bring the cursor
  // back to the end of the text.
  EXPECT_EQ(RemplaceLigne(c.ligne, largeur, c.echappements), c.attendu);
  EXPECT_EQ(largeur, c.largeurApres);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, LigneProgression,
    ::testing::Values(
        CasLigne{"an escape clears the line", 20,
                 "12 entr\xC3\xA9"
                 "es",
                 true,
                 "\r\x1b[K12 entr\xC3\xA9"
                 "es",
                 10},
        CasLigne{"without escapes a first line is written as it is", 0, "1 x", false, "\r1 x", 3},
        CasLigne{"without escapes a wider line covers the old one", 2, "12345", false, "\r12345",
                 5},
        CasLigne{"without escapes blanks cover what is left of a longer line", 6, "ab", false,
                 "\rab    \b\b\b\b", 2},
        CasLigne{"a UTF-8 character counts once", 12,
                 "entr\xC3\xA9"
                 "es",
                 false,
                 "\rentr\xC3\xA9"
                 "es     \b\b\b\b\b",
                 7},
        CasLigne{"an empty line blanks the whole old one", 3, "", false, "\r   \b\b\b", 0},
        CasLigne{"an empty line with escapes", 3, "", true, "\r\x1b[K", 0}),
    test::NomDeCas{});

}  // namespace
}  // namespace vorsil::outil
