// The queue of the tree read ahead: the order in which the workers take
// the work, what they may hold ahead, and what the walk keeps from them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FileAnticipee.h"
#include "LimitesAvance.h"
#include "TacheAnticipee.h"

namespace vorsil {
namespace {

using outil::TDossierAnticipe;
using outil::TFichierAnticipe;
using outil::TFileAnticipee;
using outil::TLimitesAvance;
using outil::TTacheAnticipee;

// A folder read whole, with files and subfolders of the names given.
std::unique_ptr<TDossierAnticipe> Dossier(const std::string& chemin,
                                          const std::vector<std::string>& fichiers,
                                          const std::vector<std::string>& sous) {
  auto dossier = std::make_unique<TDossierAnticipe>(chemin, 0);
  for (const std::string& f : fichiers)
    dossier->fichiers.push_back(std::make_unique<TFichierAnticipe>(chemin + "/" + f));
  for (const std::string& s : sous)
    dossier->sous.push_back(std::make_unique<TDossierAnticipe>(chemin + "/" + s, 1));
  dossier->lu = true;
  return dossier;
}

std::string Chemin(const TTacheAnticipee* tache) {
  if (tache == nullptr) return "<none>";
  return tache->dossier ? static_cast<const TDossierAnticipe*>(tache)->chemin
                        : static_cast<const TFichierAnticipe*>(tache)->chemin;
}

// Reads `tache`, a folder taken by a worker, as holding `fichier`, and
// ends it.
void Termine(TFileAnticipee& file, TTacheAnticipee* tache, const std::string& fichier) {
  ASSERT_NE(tache, nullptr);
  auto& dossier = static_cast<TDossierAnticipe&>(*tache);
  dossier.fichiers.push_back(std::make_unique<TFichierAnticipe>(dossier.chemin + "/" + fichier));
  dossier.lu = true;
  file.Termine(dossier);
}

// A folder a worker reads keeps its place: its files and subfolders come
// before what was queued after it, as the walk will meet them, whichever
// folder is done first.
TEST(FileAnticipee, AFolderReadAheadQueuesItsChildrenWhereItStood) {
  TLimitesAvance limites({8, 1 << 20, 8});
  TFileAnticipee file(limites);
  const auto racine = Dossier("r", {"a.pas"}, {"s", "t", "u"});
  file.PlaceEnTete(*racine);
  EXPECT_EQ(Chemin(file.Prend()), "r/a.pas");
  TTacheAnticipee* const s = file.Prend();
  TTacheAnticipee* const t = file.Prend();
  EXPECT_EQ(Chemin(s), "r/s");
  EXPECT_EQ(Chemin(t), "r/t");
  Termine(file, s, "x.pas");
  Termine(file, t, "y.pas");
  EXPECT_EQ(Chemin(file.Prend()), "r/s/x.pas");
  EXPECT_EQ(Chemin(file.Prend()), "r/t/y.pas");
  EXPECT_EQ(Chemin(file.Prend()), "r/u");
  file.Arrete();
  EXPECT_EQ(file.Prend(), nullptr);
}

// What the workers take is counted against the limits until the walk takes
// it over; what the walk keeps from them is never theirs.
TEST(FileAnticipee, WorkersHoldNoMoreFilesThanTheLimitAndTheWalkKeepsTheRest) {
  TLimitesAvance limites({2, 1 << 20, 8});
  TFileAnticipee file(limites);
  const auto racine = Dossier("r", {"1", "2", "3", "4", "5"}, {});
  file.PlaceEnTete(*racine);
  TTacheAnticipee* const premier = file.Prend();
  EXPECT_EQ(Chemin(premier), "r/1");
  EXPECT_TRUE(limites.Permet());
  EXPECT_EQ(Chemin(file.Prend()), "r/2");
  EXPECT_FALSE(limites.Permet()) << "two files held ahead, the limit";
  file.Termine(*premier);
  EXPECT_FALSE(limites.Permet()) << "done, but not yet taken over by the walk";
  file.Attends(*premier);
  limites.Rend(*premier);
  EXPECT_TRUE(limites.Permet());
  EXPECT_TRUE(file.Garde(*racine->fichiers[2]));
  EXPECT_FALSE(file.Garde(*racine->fichiers[1])) << "a worker has it";
  EXPECT_EQ(Chemin(file.Prend()), "r/4");
  file.Arrete();
}

}  // namespace
}  // namespace vorsil
