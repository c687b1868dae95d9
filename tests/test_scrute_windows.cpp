// The scanner on real Windows folders: hidden and system folders walked,
// paths joined with one "\\", and the default root "c:\\".

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>
#include <string>
#include <vector>

#include "ArbreWindows.h"
#include "ListageDossierWindows.h"
#include "ScruteDossier.h"

namespace vorsil {
namespace {

using test::TArbre;
using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAreArray;

// The callbacks set by Branche hold `this`, so the journal must stay where it is and outlive the
// scans that write to it. Pumps and the start and end events are not recorded.
struct TJournal {
  std::vector<std::string> evenements;
  void Branche(TScruteDossier& scrute) {
    scrute.OnFichier = [this](TScruteDossier&, std::string nom) {
      evenements.push_back("F " + nom);
    };
    scrute.OnDossier = [this](TScruteDossier&, std::string nom) {
      evenements.push_back("D " + nom);
    };
  }
};

TEST(ScruteWindows, WalksHiddenAndSystemFoldersAndJoinsWithOneBackslash) {
  TArbre t;
  t.Fichier("Alpha.pas");
  t.Fichier("Defs.inc");
  t.Fichier("cache.pas", "", FILE_ATTRIBUTE_HIDDEN);
  t.Dossier("Core");
  t.Fichier("Core\\Beta.pas");
  t.Dossier("Core\\Sys", FILE_ATTRIBUTE_SYSTEM);
  t.Fichier("Core\\Sys\\Omega.pas");
  t.Dossier("Gui", FILE_ATTRIBUTE_HIDDEN);
  t.Fichier("Gui\\Gamma.pas");
  // A folder whose name matches "*.pas": it must come out once, as a folder, and still be walked.
  t.Dossier("Old.pas");
  t.Fichier("Old.pas\\x.pas");
  const std::string r = t.Racine();
  const std::vector<std::string> attendus = {"F " + r + "\\Alpha.pas",
                                             "F " + r + "\\cache.pas",
                                             "F " + r + "\\Defs.inc",
                                             "D " + r + "\\Core",
                                             "F " + r + "\\Core\\Beta.pas",
                                             "D " + r + "\\Core\\Sys",
                                             "F " + r + "\\Core\\Sys\\Omega.pas",
                                             "D " + r + "\\Gui",
                                             "F " + r + "\\Gui\\Gamma.pas",
                                             "D " + r + "\\Old.pas",
                                             "F " + r + "\\Old.pas\\x.pas"};

  TSystemeListageWindows systeme;
  std::vector<std::string> parRacine[2];
  const std::string racines[2] = {r, r + "\\"};
  for (int i = 0; i < 2; ++i) {
    TScruteDossier scrute(systeme);
    scrute.Dossier = racines[i];
    scrute.Filtre = "*.pas;*.inc";
    TJournal journal;
    journal.Branche(scrute);
    scrute.Execute();
    parRacine[i] = journal.evenements;
    // The order in which a real folder lists its entries belongs to the file system, so only the
    // set of events is checked against the fixed list; the order between passes is checked further
    // down.
    EXPECT_THAT(parRacine[i], UnorderedElementsAreArray(attendus)) << racines[i];
  }
  EXPECT_EQ(parRacine[0], parRacine[1]) << "a trailing backslash changes nothing";
  // Files of the first pattern, then of the second, then the subfolders.
  const auto& e = parRacine[0];
  const auto defs = std::find(e.begin(), e.end(), "F " + r + "\\Defs.inc");
  // The "*.pas" pass over the root gives Alpha.pas and cache.pas in either order, at 0 and 1, and
  // nothing for the folder Old.pas. Defs.inc, from the second pattern, must then be at 2 and the
  // first folder at 3.
  EXPECT_EQ(defs - e.begin(), 2);
  EXPECT_EQ(e[3].rfind("D ", 0), 0u);
}

TEST(RacineWindows, TheDefaultRootGivesCColonBackslashName) {
  TSystemeListageWindows systeme;
  TScruteDossier scrute(systeme);
  EXPECT_EQ(scrute.Dossier, "c:\\");
  // Keeps the scan to the root itself; otherwise it would walk the whole drive.
  scrute.SousDossier = false;
  const std::string nom = "vorsil-racine-" + std::to_string(::GetCurrentProcessId()) + ".pas";
  const std::string fichier = "c:\\" + nom;
  // CREATE_NEW fails when the name is taken, so no existing file is overwritten, and the process
  // id in the name keeps runs at the same time apart. An account that may not write to the root
  // skips the test.
  const HANDLE h = ::CreateFileA(fichier.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) GTEST_SKIP() << "cannot create a file in c:\\";
  ::CloseHandle(h);
  // The full name with no wildcard is the pattern, so the file pass can match just this file.
  // Folders come from their own pass and are reported whatever the filter.
  scrute.Filtre = nom;
  std::vector<std::string> fichiers, dossiers;
  scrute.OnFichier = [&](TScruteDossier&, std::string n) { fichiers.push_back(n); };
  scrute.OnDossier = [&](TScruteDossier&, std::string n) {
    // The case of the Windows folder's name on disk may vary, so names are lowered before they are
    // compared. The cast to unsigned char is needed because std::tolower is undefined for negative
    // values.
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    dossiers.push_back(n);
  };
  scrute.Execute();
  ::DeleteFileA(fichier.c_str());
  EXPECT_THAT(fichiers, ElementsAreArray({"c:\\" + nom}));
  EXPECT_THAT(dossiers, Contains("c:\\windows"));
  for (const std::string& d : dossiers) {
    // "c:\" takes indexes 0 to 2, so a name must follow and hold no backslash from index 3 on.
    // "c:\windows" passes; a doubled separator would put a backslash at 3, and a deeper path such
    // as "c:\windows\x" has one at 10.
    EXPECT_TRUE(d.size() > 3 && d.rfind("c:\\", 0) == 0 && d.find('\\', 3) == std::string::npos)
        << d;
  }
}

}  // namespace
}  // namespace vorsil
