// The wildcard rule of the host's folder listing.

#include <gtest/gtest.h>

#include "Motif.h"
#include "OutilsTest.h"

namespace vorsil {
namespace {

// `correspond` is the expected answer for `fichier`, a bare name without a folder.
struct CasMotif : test::TCas {
  const char* motif;
  const char* fichier;
  bool correspond;
};

class MotifTest : public ::testing::TestWithParam<CasMotif> {};

// The pattern is the first argument and the name the second; swapping them would still compile, as
// both are strings.
TEST_P(MotifTest, MatchesAsTheListingDoes) {
  const CasMotif& c = GetParam();
  EXPECT_EQ(CorrespondMotif(c.motif, c.fichier), c.correspond) << c.motif << " ~ " << c.fichier;
}

// The dot is literal, except that "*.*" also accepts a name without one. "?" takes exactly one
// character, so "?.pas" refuses "ab.pas". Letter case folds for ASCII only: \xC9 and \xE9 are the
// two cases of one letter in Windows-1252 and still differ. An empty pattern matches nothing, not
// even an empty name. The last case is about time: a matcher that tries every way to place the
// five letters on the long run of "a" before missing the "b" becomes very slow.
INSTANTIATE_TEST_SUITE_P(
    Table, MotifTest,
    ::testing::Values(CasMotif{"StarDotPasMatchesAPasFile", "*.pas", "unit.pas", true},
                      CasMotif{"CaseOfTheNameIsIgnored", "*.pas", "UNIT.PAS", true},
                      CasMotif{"CaseOfThePatternIsIgnored", "*.PAS", "unit.pas", true},
                      CasMotif{"ATrailingCharacterDoesNotMatch", "*.pas", "unit.pas~", false},
                      CasMotif{"AnotherExtensionDoesNotMatch", "*.pas", "unit.pp", false},
                      CasMotif{"StarMatchesNothingBeforeTheDot", "*.pas", ".pas", true},
                      CasMotif{"StarMatchesADot", "*.pas", "a.b.pas", true},
                      CasMotif{"StarDotStarMatchesANameWithoutDot", "*.*", "sansPoint", true},
                      CasMotif{"StarDotStarMatchesTheDotFolder", "*.*", ".", true},
                      CasMotif{"StarDotStarMatchesTheParentFolder", "*.*", "..", true},
                      CasMotif{"StarMatchesAnyName", "*", "tout", true},
                      CasMotif{"QuestionMarkMatchesOneCharacter", "?.pas", "a.pas", true},
                      CasMotif{"QuestionMarkMatchesNoMoreThanOne", "?.pas", "ab.pas", false},
                      CasMotif{"SeveralStarsMatchInOrder", "a*b*c", "aXbYc", true},
                      CasMotif{"SeveralStarsNeedTheLastLetter", "a*b*c", "aXbY", false},
                      CasMotif{"ALiteralNameMatchesInAnyCase", "unit.pas", "UNIT.pas", true},
                      CasMotif{"ALiteralNameNeedsEveryCharacter", "unit.pas", "unit.pa", false},
                      CasMotif{"AnEmptyPatternDoesNotMatchAnEmptyName", "", "", false},
                      CasMotif{"AnEmptyPatternMatchesNothing", "", "x", false},
                      CasMotif{"ASlashNeverMatches", "a/b", "a/b", false},
                      CasMotif{"ATrailingBlankInThePatternCounts", "*.pas ", "u.pas", false},
                      CasMotif{"ALeadingBlankMatchesABlank", " *.pas", " u.pas", true},
                      CasMotif{"AHighByteMatchesItself", "\xE9*", "\xE9t\xE9", true},
                      CasMotif{"HighBytesHaveNoCaseFolding", "\xC9*", "\xE9t\xE9", false},
                      CasMotif{"ManyStarsWithoutTheLastLetterDoNotMatch", "*a*a*a*a*a*b",
                               "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false}),
    test::NomDeCas());

}  // namespace
}  // namespace vorsil
