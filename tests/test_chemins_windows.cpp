// Windows paths: the file name is what follows the last "\\" or ":".

#include <gtest/gtest.h>
#include <windows.h>

#include "Chemins.h"

namespace vorsil {
namespace {

TEST(CheminsWindows, FileNameIsWhatFollowsTheLastBackslashOrColon) {
  struct {
    const char* chemin;
    const char* nom;
    const char* dossier;
  } const cas[] = {
      {"C:\\Sources\\Rtl\\Exemple.pas", "Exemple.pas", "C:\\Sources\\Rtl\\"},
      {"c:Exemple.pas", "Exemple.pas", "c:"},
      {"\\\\serveur\\part\\Unite.PAS", "Unite.PAS", "\\\\serveur\\part\\"},
      {"rep:flux\\a.pas", "a.pas", "rep:flux\\"},
      {"c:\\rep\\flux:a.pas", "a.pas", "c:\\rep\\flux:"},
      {"c:\\", "", "c:\\"},
      {"Exemple.pas", "Exemple.pas", ""},
      {"rep/Exemple.pas", "rep/Exemple.pas", ""},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(NomDeFichier(c.chemin), c.nom) << c.chemin;
    EXPECT_EQ(PartieDossier(c.chemin), c.dossier) << c.chemin;
  }
}

}  // namespace
}  // namespace vorsil
