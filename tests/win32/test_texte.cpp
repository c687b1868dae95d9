#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "BoiteErreur.h"
#include "Messages.h"
#include "OutilsTest.h"
#include "Texte.h"

namespace vorsil::win32 {
namespace {

TEST(Texte, EveryByteGoesToUtf16AndBack) {
  std::string octets;
  for (int i = 0; i < 256; ++i) octets += static_cast<char>(i);
  const std::wstring large = VersUtf16(octets);
  ASSERT_EQ(large.size(), 256u);
  EXPECT_EQ(large[0x80], L'\x20AC');  // the euro sign
  EXPECT_EQ(large[0xE9], L'\xE9');
  EXPECT_EQ(large[0x81], L'\x81');  // undefined in the table's source: its own value
  EXPECT_EQ(VersOctets(large), octets);
}

struct CasOctets {
  std::string nom;
  std::wstring texte;
  std::string octets;
};
void PrintTo(const CasOctets& c, std::ostream* os) {
  *os << c.nom;
}

class VersOctetsCas : public ::testing::TestWithParam<CasOctets> {};

TEST_P(VersOctetsCas, CharactersTheTableCannotHoldBecomeOneQuestionMark) {
  EXPECT_EQ(VersOctets(GetParam().texte), GetParam().octets);
}

INSTANTIATE_TEST_SUITE_P(
    Textes, VersOctetsCas,
    ::testing::Values(CasOctets{"plain", L"MoveFileA", "MoveFileA"},
                      CasOctets{"accents and euro", L"\xE9t\xE9 \x20AC", "\xE9t\xE9 \x80"},
                      CasOctets{"outside the table",
                                L"a\x4E2D"
                                L"b",
                                "a?b"},
                      CasOctets{"a surrogate pair is one character",
                                L"a\xD83D\xDE00"
                                L"b",
                                "a?b"},
                      CasOctets{"a lone high surrogate at the end", L"a\xD83D", "a?"},
                      CasOctets{"a lone low surrogate",
                                L"\xDE00"
                                L"z",
                                "?z"}),
    test::NomDeCas());

TEST(TitreApplication, IsTheExecutablesNameWithoutItsExtension) {
  EXPECT_EQ(TitreApplication(), L"vorsil_tests_win32");
}

// Records what the boundary shows instead of showing a box.
class Limite : public ::testing::Test {
 protected:
  void SetUp() override {
    ancienne_ = BoiteErreur();
    BoiteErreur() = [this](HWND, std::string_view message) { montres.emplace_back(message); };
  }
  void TearDown() override { BoiteErreur() = ancienne_; }

  std::vector<std::string> montres;

 private:
  TBoiteErreur ancienne_;
};

struct CasLimite {
  std::string nom;
  std::function<void()> action;
  std::string montre;
};
void PrintTo(const CasLimite& c, std::ostream* os) {
  *os << c.nom;
}

class LimiteCas : public Limite, public ::testing::WithParamInterface<CasLimite> {};

TEST_P(LimiteCas, WhatEndsTheActionIsShownOnceAndGoesNoFurther) {
  bool fini = true;
  EXPECT_NO_THROW(fini = LimiteErreurs(nullptr, GetParam().action));
  EXPECT_FALSE(fini);
  EXPECT_EQ(montres, std::vector<std::string>{GetParam().montre});
}

INSTANTIATE_TEST_SUITE_P(
    Erreurs, LimiteCas,
    ::testing::Values(CasLimite{"list error",
                                [] {
                                  throw std::runtime_error("Impossible d'ouvrir le fichier x");
                                },
                                "Impossible d'ouvrir le fichier x"},
                      CasLimite{"out of memory", [] { throw std::bad_alloc(); },
                                std::string(messages::kMemoireInsuffisante)},
                      CasLimite{"no message", [] { throw std::runtime_error(""); },
                                std::string(messages::kErreurInattendue)},
                      CasLimite{"not a std exception", [] { throw 42; },
                                std::string(messages::kErreurInattendue)}),
    test::NomDeCas());

TEST_F(Limite, AnActionThatEndsShowsNothing) {
  int appels = 0;
  EXPECT_TRUE(LimiteErreurs(nullptr, [&] { ++appels; }));
  EXPECT_EQ(appels, 1);
  EXPECT_TRUE(montres.empty());
}

}  // namespace
}  // namespace vorsil::win32
