// The wildcard rule of the host's folder listing.

#include <gtest/gtest.h>

#include "Motif.h"

namespace vorsil {
namespace {

struct CasMotif {
  const char* motif;
  const char* nom;
  bool correspond;
};

std::ostream& operator<<(std::ostream& os, const CasMotif& c) {
  return os << ::testing::PrintToString(std::string(c.motif)) << " ~ "
            << ::testing::PrintToString(std::string(c.nom));
}

class MotifTest : public ::testing::TestWithParam<CasMotif> {};

TEST_P(MotifTest, MatchesAsTheListingDoes) {
  const CasMotif& c = GetParam();
  EXPECT_EQ(CorrespondMotif(c.motif, c.nom), c.correspond) << c.motif << " ~ " << c.nom;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MotifTest,
    ::testing::Values(CasMotif{"*.pas", "unit.pas", true}, CasMotif{"*.pas", "UNIT.PAS", true},
                      CasMotif{"*.PAS", "unit.pas", true}, CasMotif{"*.pas", "unit.pas~", false},
                      CasMotif{"*.pas", "unit.pp", false}, CasMotif{"*.pas", ".pas", true},
                      CasMotif{"*.pas", "a.b.pas", true}, CasMotif{"*.*", "sansPoint", true},
                      CasMotif{"*.*", ".", true}, CasMotif{"*.*", "..", true},
                      CasMotif{"*", "tout", true}, CasMotif{"?.pas", "a.pas", true},
                      CasMotif{"?.pas", "ab.pas", false}, CasMotif{"a*b*c", "aXbYc", true},
                      CasMotif{"a*b*c", "aXbY", false}, CasMotif{"unit.pas", "UNIT.pas", true},
                      CasMotif{"unit.pas", "unit.pa", false}, CasMotif{"", "", false},
                      CasMotif{"", "x", false}, CasMotif{"a/b", "a/b", false},
                      CasMotif{"*.pas ", "u.pas", false}, CasMotif{" *.pas", " u.pas", true},
                      CasMotif{"\xE9*", "\xE9t\xE9", true}, CasMotif{"\xC9*", "\xE9t\xE9", false},
                      CasMotif{"*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false}));

}  // namespace
}  // namespace vorsil
