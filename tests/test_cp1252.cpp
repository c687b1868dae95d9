// The list's bytes and UTF-16 through the Windows-1252 table: every byte
// goes there and back, a character the table cannot hold comes back as
// one "?", and CR LF pairs may be written as LF (Qt's clipboard).

#include <gtest/gtest.h>

#include <string>

#include "Cp1252.h"
#include "OutilsTest.h"

namespace vorsil::cp1252 {
namespace {

TEST(Cp1252, EveryByteGoesToOneUtf16UnitAndBack) {
  std::string octets;
  // The counter is an int because a one-byte counter would wrap before reaching 256 and the loop
  // would never end.
  for (int i = 0; i < 256; ++i) octets += static_cast<char>(i);
  const std::u16string texte = VersUtf16(octets);
  // Stops the test on a wrong size, since the lines below index the text up to 0xE9.
  ASSERT_EQ(texte.size(), 256u);
  EXPECT_EQ(texte[0x41], u'A');
  EXPECT_EQ(texte[0x80], u'\x20AC');  // the euro sign
  EXPECT_EQ(texte[0x9F], u'\x0178');
  EXPECT_EQ(texte[0xE9], u'\xE9');
  EXPECT_EQ(texte[0x81], u'\x81');  // undefined in the table's source: its own value
  EXPECT_EQ(DepuisUtf16(texte.data(), texte.size()), octets);
}

struct CasDepuisUtf16 : test::TCas {
  std::u16string texte;
  std::string octets;
};

class DepuisUtf16Test : public ::testing::TestWithParam<CasDepuisUtf16> {};

TEST_P(DepuisUtf16Test, ACharacterTheTableCannotHoldBecomesOneQuestionMark) {
  EXPECT_EQ(DepuisUtf16(GetParam().texte.data(), GetParam().texte.size()), GetParam().octets);
}

INSTANTIATE_TEST_SUITE_P(
    Textes, DepuisUtf16Test,
    ::testing::Values(CasDepuisUtf16{{"plain"}, u"MoveFileA", "MoveFileA"},
                      CasDepuisUtf16{{"accents and euro"}, u"\xE9t\xE9 \x20AC", "\xE9t\xE9 \x80"},
                      CasDepuisUtf16{{"outside the table"},
                                     u"a\x4E2D"
                                     u"b",
                                     "a?b"},
                      CasDepuisUtf16{{"a surrogate pair is one character"},
                                     u"a\xD83D\xDE00"
                                     u"b",
                                     "a?b"},
                      CasDepuisUtf16{{"a lone high surrogate at the end"}, u"a\xD83D", "a?"},
                      CasDepuisUtf16{{"a lone low surrogate"},
                                     u"\xDE00"
                                     u"z",
                                     "?z"},
                      CasDepuisUtf16{
                          {"two high surrogates then a low one"}, u"\xD83D\xD83D\xDE00", "??"},
                      CasDepuisUtf16{{"nothing"}, u"", ""}),
    test::NomDeCas{});

struct CasSansCR : test::TCas {
  std::string octets;
  std::u16string texte;
};

class SansCRTest : public ::testing::TestWithParam<CasSansCR> {};

TEST_P(SansCRTest, OnlyTheCROfACRLFPairIsLeftOut) {
  const std::string& octets = GetParam().octets;
  // One unit per byte is the most that can be written, so the buffer starts at that size.
  // EcritUtf16 returns the end of what it wrote, and the resize cuts the rest: "a\r\nb" goes from
  // 4 units to 3.
  std::u16string texte(octets.size(), u'\0');
  texte.resize(static_cast<std::size_t>(EcritUtf16(octets, texte.data(), true) - texte.data()));
  EXPECT_EQ(texte, GetParam().texte);
  EXPECT_EQ(VersUtf16(octets).size(), octets.size());  // kept without sansCR
}

// A CR is dropped only when the very next byte is LF. In "\r\r\n" the first CR is followed by
// another CR and stays, so the result still contains a CR LF pair: the output is not filtered
// again.
INSTANTIATE_TEST_SUITE_P(Fins, SansCRTest,
                         ::testing::Values(CasSansCR{{"a pair between lines"}, "a\r\nb", u"a\nb"},
                                           CasSansCR{{"a CR alone stays"}, "a\rb", u"a\rb"},
                                           CasSansCR{{"a CR at the end stays"}, "a\r", u"a\r"},
                                           CasSansCR{
                                               {"CR CR LF keeps the first CR"}, "\r\r\n", u"\r\n"},
                                           CasSansCR{{"a LF alone stays"}, "\n\xE9", u"\n\xE9"}),
                         test::NomDeCas{});

}  // namespace
}  // namespace vorsil::cp1252
