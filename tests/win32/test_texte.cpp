#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "Messages.h"
#include "OutilsTest.h"
#include "win32/BoiteErreur.h"

namespace vorsil::win32 {
namespace {

TEST(TitreApplication, IsTheExecutablesNameWithoutItsExtension) {
  // Tied to the test binary's name: renaming the executable breaks this.
  EXPECT_EQ(TitreApplication(), L"vorsil_tests_win32");
}

// Records what the boundary shows instead of showing a box.
class Limite : public ::testing::Test {
 protected:
  void SetUp() override {
    ancienne_ = BoiteErreur();
    BoiteErreur() = [this](HWND, std::string_view message) { montres.emplace_back(message); };
  }
  // The recorder captures this fixture, so left installed it would write into a destroyed object.
  void TearDown() override { BoiteErreur() = ancienne_; }

  std::vector<std::string> montres;

 private:
  TBoiteErreur ancienne_;
};

struct CasLimite : test::TCas {
  std::function<void()> action;
  std::string montre;
};

class LimiteCas : public Limite, public ::testing::WithParamInterface<CasLimite> {};

TEST_P(LimiteCas, WhatEndsTheActionIsShownOnceAndGoesNoFurther) {
  // Starts true, so the false expected below can only come from the call's return.
  bool fini = true;
  EXPECT_NO_THROW(fini = LimiteErreurs(nullptr, GetParam().action));
  EXPECT_FALSE(fini);
  // Comparing the whole vector also fails on a missing or second message.
  EXPECT_EQ(montres, std::vector<std::string>{GetParam().montre});
}

// An empty text and a thrown int expect the same fallback message.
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
