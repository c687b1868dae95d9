// The harvest on several threads on Windows: a small tree harvested many
// times on each thread count, every harvest within a time limit and giving
// the bytes of one thread. A wait of the walk or of a worker that is never
// ended (as waits on an atomic's value are under Wine) fails the limit.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "ArbreWindows.h"
#include "EtiquetteMuette.h"
#include "ListeApi.h"
#include "OutilsTest.h"
#include "Plateforme.h"
#include "RecolteArbre.h"

namespace vorsil {
namespace {

using namespace std::chrono_literals;

constexpr int kTours = 200;
constexpr auto kLimite = 60s;

// The harvest of `racine` on `travaux` threads: the list's text, or the
// failure's message.
std::string Recolte(const std::string& racine, unsigned travaux) {
  TListeApi liste;
  TEtiquetteMuette compte, derniere;
  const auto systeme = SystemeListageHote();
  const auto ouvreur = OuvreurFichiersHote();
  outil::TContexteRecolte contexte{*systeme, *ouvreur, liste, compte, derniere, {}};
  try {
    outil::RecolteArbre(racine, travaux, contexte);
  } catch (const std::exception& e) {
    return std::string("failure: ") + e.what();
  }
  return liste.Text();
}

// The rounds run so far, shared with the thread that runs them: that thread
// may outlive the test when a harvest never ends.
struct TTours {
  std::mutex verrou;
  std::condition_variable fin;
  int faits = 0;
  int justes = 0;
  bool fini = false;
};

struct CasTravaux : test::TCas {
  unsigned travaux;
};

class RecolteRepetee : public ::testing::TestWithParam<CasTravaux> {};

TEST_P(RecolteRepetee, EveryHarvestEndsWithTheBytesOfOneThread) {
  test::TArbre t;
  for (int d = 0; d < 6; ++d) {
    // Built by appends: "d" + std::to_string(d) draws a false -Wrestrict
    // from this compiler.
    std::string dossier = "d", source = "implementation\r\nfunction F";
    dossier += std::to_string(d);
    source += std::to_string(d);
    source += "; external;\r\n";
    t.Dossier(dossier);
    t.Fichier(dossier + "\\a.pas", source);
    t.Fichier(dossier + "\\b.pas", source);
  }
  const std::string attendu = Recolte(t.Racine(), 1);
  ASSERT_NE(attendu.find("function F5"), std::string::npos) << attendu;
  const auto tours = std::make_shared<TTours>();
  std::thread([tours, racine = t.Racine(), travaux = GetParam().travaux, attendu] {
    for (int i = 0; i < kTours; ++i) {
      const bool juste = Recolte(racine, travaux) == attendu;
      const std::lock_guard<std::mutex> garde(tours->verrou);
      ++tours->faits;
      if (juste) ++tours->justes;
    }
    {
      const std::lock_guard<std::mutex> garde(tours->verrou);
      tours->fini = true;
    }
    tours->fin.notify_all();
  }).detach();
  std::unique_lock<std::mutex> garde(tours->verrou);
  const bool fini = tours->fin.wait_for(garde, kLimite, [&] { return tours->fini; });
  EXPECT_TRUE(fini) << "harvest " << tours->faits + 1 << " of " << kTours << " still running after "
                    << kLimite.count() << " s";
  EXPECT_EQ(tours->justes, tours->faits) << "of " << tours->faits << " harvests";
}

INSTANTIATE_TEST_SUITE_P(Table, RecolteRepetee,
                         ::testing::Values(CasTravaux{{"two_threads"}, 2},
                                           CasTravaux{{"four_threads"}, 4},
                                           CasTravaux{{"eight_threads"}, 8}),
                         test::NomDeCas());

}  // namespace
}  // namespace vorsil
