// The Windows folder listing on a real folder: the pattern and the
// attribute-mask rules with read-only, hidden and system entries, and
// folders that cannot be listed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "ArbreWindows.h"
#include "ListageDossierWindows.h"
#include "OutilsTest.h"

namespace vorsil {
namespace {

using test::TArbre;
using ::testing::Contains;
using ::testing::ElementsAreArray;

// Reads the listing to its end and returns the names in the order the system gives them. The
// pointer from Ouvre is dereferenced without a check, so callers count on a non-null listing even
// for a folder that cannot be read.
std::vector<std::string> Liste(ISystemeListage& systeme, const std::string& dossier,
                               const std::string& motif, unsigned masque) {
  std::vector<std::string> noms;
  std::unique_ptr<IListage> listage = systeme.Ouvre(dossier, motif, masque);
  // One entry object serves the whole loop; push_back copies its name before the next Suivant
  // overwrites it.
  TEntreeDossier entree;
  while (listage->Suivant(entree)) noms.push_back(entree.nom);
  return noms;
}

// One folder with plain, read-only, hidden and system files and folders.
class ListageWindows : public ::testing::Test {
 protected:
  ListageWindows() {
    t.Fichier("a.pas");
    t.Fichier("B.PAS");
    t.Fichier("lecture.pas", "", FILE_ATTRIBUTE_READONLY);
    t.Fichier("cache.pas", "", FILE_ATTRIBUTE_HIDDEN);
    t.Fichier("systeme.pas", "", FILE_ATTRIBUTE_SYSTEM);
    t.Fichier("notes.txt");
    t.Fichier("LISEZMOI");
    t.Dossier("sub");
    t.Dossier("subcache", FILE_ATTRIBUTE_HIDDEN);
    t.Dossier("subsys", FILE_ATTRIBUTE_SYSTEM);
  }
  // gtest builds a new fixture for every TEST_F, so each test gets its own tree, filled before its
  // body runs.
  TArbre t;
  TSystemeListageWindows systeme;
};

struct TCasListage : test::TCas {
  const char* motif;
  unsigned masque;
  std::vector<std::string> attendus;
};

TEST_F(ListageWindows, PatternAndMaskSelectTheEntries) {
  // Byte order puts capitals before small letters, hence "B.PAS" and "LISEZMOI" ahead of "a.pas".
  // The read-only file belongs here because it needs no mask bit.
  const std::vector<std::string> fichiersSimples = {"B.PAS", "LISEZMOI", "a.pas", "lecture.pas",
                                                    "notes.txt"};
  // Hidden (2), system (4) and folder (16) entries appear only when the mask holds every such bit
  // they carry. With 16, "sub*" gives "sub" alone: "subcache" would also need 2 and "subsys" 4. 22
  // is 16 + 4 + 2, so it lets all of them through.
  const TCasListage cas[] = {
      {"StarDotPasWithEveryBitFindsEverySource",
       "*.pas",
       63,
       {"B.PAS", "a.pas", "cache.pas", "lecture.pas", "systeme.pas"}},
      {"StarDotPasWithNoBitFindsOnlyPlainFiles", "*.pas", 0, {"B.PAS", "a.pas", "lecture.pas"}},
      {"TheHiddenBitAddsHiddenFiles", "*.pas", 2, {"B.PAS", "a.pas", "cache.pas", "lecture.pas"}},
      {"TheSystemBitAddsSystemFiles", "*.pas", 4, {"B.PAS", "a.pas", "lecture.pas", "systeme.pas"}},
      {"AQuestionMarkMatchesOneCharacter", "?.pas", 63, {"B.PAS", "a.pas"}},
      {"AStarAfterAPrefixFindsFoldersToo", "sub*", 63, {"sub", "subcache", "subsys"}},
      {"TheFolderBitAddsOnlyPlainFolders", "sub*", 16, {"sub"}},
      {"FolderHiddenAndSystemBitsFindEveryEntry",
       "*.*",
       22,
       {".", "..", "B.PAS", "LISEZMOI", "a.pas", "cache.pas", "lecture.pas", "notes.txt", "sub",
        "subcache", "subsys", "systeme.pas"}},
      {"TheFolderBitAddsPlainFoldersAndTheDotEntries",
       "*.*",
       16,
       {".", "..", "B.PAS", "LISEZMOI", "a.pas", "lecture.pas", "notes.txt", "sub"}},
      {"NoBitFindsOnlyPlainFiles", "*.*", 0, fichiersSimples},
      {"APatternThatMatchesNothingFindsNothing", "*.inc", 63, {}},
      {"AnEmptyPatternFindsNothing", "", 63, {}},
  };
  for (const TCasListage& c : cas) {
    std::vector<std::string> noms = Liste(systeme, t.Racine(), c.motif, c.masque);
    // The order of a listing depends on the file system, while ElementsAreArray compares position
    // by position.
    std::sort(noms.begin(), noms.end());
    EXPECT_THAT(noms, ElementsAreArray(c.attendus)) << c.nom;
  }
}

TEST_F(ListageWindows, EntriesCarryTheirAttributes) {
  std::unique_ptr<IListage> listage = systeme.Ouvre(t.Racine(), "*.*", 63);
  // The loop below keeps the low five attribute bits. Windows commonly sets the archive bit (32)
  // on new files, which would break the exact comparisons.
  std::vector<std::pair<std::string, unsigned>> vus;
  TEntreeDossier entree;
  while (listage->Suivant(entree)) vus.emplace_back(entree.nom, entree.attributs & 31);
  EXPECT_THAT(vus, Contains(std::pair<std::string, unsigned>("cache.pas", kCache)));
  EXPECT_THAT(vus, Contains(std::pair<std::string, unsigned>("lecture.pas", kLectureSeule)));
  EXPECT_THAT(vus, Contains(std::pair<std::string, unsigned>("systeme.pas", kSysteme)));
  EXPECT_THAT(vus, Contains(std::pair<std::string, unsigned>("sub", kRepertoire)));
  // Equality on the whole pair shows that both bits arrive together and that none of the other low
  // bits is set.
  EXPECT_THAT(vus, Contains(std::pair<std::string, unsigned>("subcache", kRepertoire | kCache)));
}

TEST_F(ListageWindows, AFolderThatCannotBeListedHasNoEntries) {
  // A missing name, a file in place of a folder, and a name of 300 characters, beyond the 255 that
  // Windows file systems allow for one component.
  const std::string dossiers[] = {t / "absent", t / "a.pas", t / std::string(300, 'x')};
  for (const std::string& dossier : dossiers) {
    // With "*.*" and 63 neither pattern nor mask hides anything, so an empty result comes from the
    // folder itself.
    EXPECT_THAT(Liste(systeme, dossier, "*.*", 63), ::testing::IsEmpty()) << dossier;
  }
}

}  // namespace
}  // namespace vorsil
