// The Linux folder listing on real trees: order, patterns, attributes, the
// dot entries, folder links and link cycles, and the walk it gives.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "DossierTemporaire.h"
#include "ListageDossierPosix.h"
#include "ScruteDossier.h"

namespace vorsil {
namespace {

using test::TDossierTemporaire;
using ::testing::ElementsAre;

std::vector<TEntreeDossier> Liste(const std::string& dossier, const std::string& motif,
                                  unsigned masque = 63) {
  TSystemeListagePosix systeme;
  auto listage = systeme.Ouvre(dossier, motif, masque);
  std::vector<TEntreeDossier> entrees;
  TEntreeDossier e;
  while (listage->Suivant(e)) entrees.push_back(e);
  return entrees;
}

std::vector<std::string> Noms(const std::vector<TEntreeDossier>& entrees) {
  std::vector<std::string> noms;
  for (const auto& e : entrees) noms.push_back(e.Nom);
  return noms;
}

unsigned AttributsDe(const std::vector<TEntreeDossier>& entrees, const std::string& nom) {
  for (const auto& e : entrees) {
    if (e.Nom == nom) return e.Attributs;
  }
  return 999;
}

TEST(ListagePosix, SortsByFoldedNameThenByBytesWithDotEntries) {
  TDossierTemporaire t;
  for (const char* nom : {"b.pas", "B.pas", "a.pas", "C.pas", "_x.pas"}) t.Ecrit(nom, "");
  EXPECT_THAT(Noms(Liste(t.Chemin(), "*.*")),
              ElementsAre(".", "..", "a.pas", "B.pas", "b.pas", "C.pas", "_x.pas"));
}

TEST(ListagePosix, PatternsAndAttributes) {
  TDossierTemporaire t;
  t.Ecrit("unit.PAS", "");
  t.Ecrit(".cache.pas", "");
  t.Ecrit("notes.txt", "");
  t.Cree("Old.pas");
  t.Cree(".git");
  const auto pas = Liste(t.Chemin(), "*.pas");
  EXPECT_THAT(Noms(pas), ElementsAre(".cache.pas", "Old.pas", "unit.PAS"));
  EXPECT_EQ(AttributsDe(pas, ".cache.pas"), unsigned{kCache});
  EXPECT_EQ(AttributsDe(pas, "Old.pas"), unsigned{kRepertoire});
  EXPECT_EQ(AttributsDe(pas, "unit.PAS"), 0u);
  const auto tout = Liste(t.Chemin(), "*.*", 22);
  EXPECT_EQ(AttributsDe(tout, "."), unsigned{kCache | kRepertoire});
  EXPECT_EQ(AttributsDe(tout, ".git"), unsigned{kCache | kRepertoire});
  EXPECT_THAT(Noms(Liste(t.Chemin(), "*.*", 0)), ElementsAre("notes.txt", "unit.PAS"))
      << "mask 0 passes over hidden entries and folders";
  EXPECT_TRUE(Liste(t.Chemin(), "").empty());
  EXPECT_TRUE(Liste(t.Chemin(), "x/*").empty());
}

TEST(ListagePosix, UnlistableFoldersAreEmpty) {
  TDossierTemporaire t;
  const std::string fichier = t.Ecrit("f.pas", "");
  EXPECT_TRUE(Liste(t / "absent", "*.*").empty());
  EXPECT_TRUE(Liste(fichier, "*.*").empty());
  EXPECT_TRUE(Liste(t.Chemin() + "/" + std::string(5000, 'x'), "*.*").empty());
}

TEST(ListagePosix, LinkToAFolderIsAFolderAndALinkCycleIsNotWalkedAgain) {
  TDossierTemporaire t;
  t.Ecrit("r/a/u.pas", "");
  t.Ecrit("autre/v.pas", "");
  ASSERT_EQ(::symlink((t / "r").c_str(), (t / "r/a/boucle").c_str()), 0);
  ASSERT_EQ(::symlink((t / "autre").c_str(), (t / "r/lien").c_str()), 0);
  ASSERT_EQ(::symlink("nulle-part", (t / "r/casse.pas").c_str()), 0);
  EXPECT_EQ(AttributsDe(Liste(t / "r/a", "*.*"), "boucle"), unsigned{kRepertoire});

  TSystemeListagePosix systeme;
  TScruteDossier scrute(systeme);
  std::vector<std::string> fichiers, dossiers;
  scrute.Dossier = t / "r";
  scrute.Filtre = "*.pas";
  scrute.OnFichier = [&](TScruteDossier&, std::string nom) { fichiers.push_back(nom); };
  scrute.OnDossier = [&](TScruteDossier&, std::string nom) { dossiers.push_back(nom); };
  scrute.Execute();
  EXPECT_THAT(fichiers, ElementsAre(t / "r/casse.pas", t / "r/a/u.pas", t / "r/lien/v.pas"));
  EXPECT_THAT(dossiers, ElementsAre(t / "r/a", t / "r/a/boucle", t / "r/lien"));
}

TEST(ListagePosix, NamesThatAreNotUtf8PassUnchanged) {
  TDossierTemporaire t;
  t.Ecrit("caf\xE9.pas", "");
  t.Ecrit("\xFF\xFE.pas", "");
  EXPECT_THAT(Noms(Liste(t.Chemin(), "*.pas")), ElementsAre("caf\xE9.pas", "\xFF\xFE.pas"));
}

}  // namespace
}  // namespace vorsil
