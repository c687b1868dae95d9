// Windows paths: the file name is what follows the last "\\" or ":".

#include <gtest/gtest.h>
#include <windows.h>

#include "Chemins.h"
#include "OutilsTest.h"

namespace vorsil {
namespace {

TEST(CheminsWindows, FileNameIsWhatFollowsTheLastBackslashOrColon) {
  // In each row the folder followed by the file name gives back the whole path. The folder part
  // therefore keeps its final separator, even below the root: "C:\\Sources\\Rtl\\" ends with its
  // backslash.
  struct : test::TCas {
    const char* chemin;
    const char* fichier;
    const char* dossier;
  } const cas[] = {
      {"ADrivePathEndsAtTheLastBackslash", "C:\\Sources\\Rtl\\Exemple.pas", "Exemple.pas",
       "C:\\Sources\\Rtl\\"},
      {"ADriveWithoutABackslashEndsAtTheColon", "c:Exemple.pas", "Exemple.pas", "c:"},
      {"AShareNameEndsAtTheLastBackslash", "\\\\serveur\\part\\Unite.PAS", "Unite.PAS",
       "\\\\serveur\\part\\"},
      {"ABackslashAfterAColonWins", "rep:flux\\a.pas", "a.pas", "rep:flux\\"},
      {"AColonAfterABackslashWins", "c:\\rep\\flux:a.pas", "a.pas", "c:\\rep\\flux:"},
      {"ARootHasNoFileName", "c:\\", "", "c:\\"},
      {"ABareNameHasNoFolder", "Exemple.pas", "Exemple.pas", ""},
      {"ASlashDoesNotSeparate", "rep/Exemple.pas", "rep/Exemple.pas", ""},
  };
  // The checks do not stop the loop, so one wrong row does not hide the next ones, and the row's
  // name is added to the message to tell which failed.
  for (const auto& c : cas) {
    EXPECT_EQ(NomDeFichier(c.chemin), c.fichier) << c.nom;
    EXPECT_EQ(PartieDossier(c.chemin), c.dossier) << c.nom;
  }
}

}  // namespace
}  // namespace vorsil
