// The pace of work asked for too often: at most once an interval, the
// first time always, a forced time counting as the last, a forgotten one
// letting the next through.

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <string>

#include "Cadence.h"
#include "OutilsTest.h"

namespace vorsil {
namespace {

using namespace std::chrono_literals;

// A row: steps "p" (Permet), "m" (Marque) or "o" (Oublie), each at the
// time in ms before it ("0p 5p 10p"); what the Permet steps answered, as
// 1 and 0, in order.
struct CasCadence : test::TCas {
  std::string etapes;
  std::string permis;
};

class CadenceTest : public ::testing::TestWithParam<CasCadence> {};

TEST_P(CadenceTest, LetsTheWorkThroughAtMostOnceAnInterval) {
  TCadence::TInstant maintenant{};
  TCadence cadence(10ms, [&] { return maintenant; });
  std::string permis;
  std::size_t i = 0;
  const std::string& etapes = GetParam().etapes;
  while (i < etapes.size()) {
    std::size_t fin = i;
    while (std::isdigit(static_cast<unsigned char>(etapes[fin]))) ++fin;
    maintenant = TCadence::TInstant{} + std::chrono::milliseconds(std::stoi(etapes.substr(i)));
    switch (etapes[fin]) {
      case 'p':
        permis += cadence.Permet() ? '1' : '0';
        break;
      case 'm':
        cadence.Marque();
        break;
      default:
        cadence.Oublie();
        break;
    }
    i = fin + 2;
  }
  EXPECT_EQ(permis, GetParam().permis);
}

INSTANTIATE_TEST_SUITE_P(
    Suites, CadenceTest,
    ::testing::Values(CasCadence{{"the first time always"}, "500p", "1"},
                      CasCadence{{"within the interval refused"}, "0p 3p 9p", "100"},
                      CasCadence{{"at the interval let through"}, "0p 10p 19p 20p", "1101"},
                      CasCadence{{"a refusal does not count as done"}, "0p 9p 10p", "101"},
                      CasCadence{{"a forced time counts as the last"}, "0p 8m 12p 18p", "101"},
                      CasCadence{{"forgotten, the next goes through"}, "0p 2o 3p 4p", "110"}),
    test::NomDeCas{});

}  // namespace
}  // namespace vorsil
