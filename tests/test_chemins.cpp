// The path rules of the host: the program's folder, where the load dialog
// starts.

#include <gtest/gtest.h>

#include <string>

#include "Chemins.h"
#include "OutilsTest.h"

namespace vorsil {
namespace {

// The full path of a program and the folder expected from it, which is empty when the path names
// no folder.
struct CasDossierDuProgramme : test::TCas {
  const char* programme;
  const char* dossier;
};

class DossierDuProgrammeTest : public ::testing::TestWithParam<CasDossierDuProgramme> {};

TEST_P(DossierDuProgrammeTest, IsThePathUpToTheLastSeparatorWhichOnlyTheRootKeeps) {
  EXPECT_EQ(DossierDuProgramme(GetParam().programme), GetParam().dossier);
}

#ifdef _WIN32
// A colon separates as well as a backslash here, so "c:Vorsil.exe" gives "c:". The root keeps its
// backslash because "c:" alone means the current folder of that drive, not its root.
INSTANTIATE_TEST_SUITE_P(
    Table, DossierDuProgrammeTest,
    ::testing::Values(CasDossierDuProgramme{"in a folder", "c:\\Program Files\\Vorsil\\Vorsil.exe",
                                            "c:\\Program Files\\Vorsil"},
                      CasDossierDuProgramme{"at the root", "c:\\Vorsil.exe", "c:\\"},
                      CasDossierDuProgramme{"one level down", "d:\\outils\\Vorsil.exe",
                                            "d:\\outils"},
                      CasDossierDuProgramme{"drive without separator", "c:Vorsil.exe", "c:"},
                      CasDossierDuProgramme{"no folder", "Vorsil.exe", ""}),
    test::NomDeCas());
#else
// Only the slash separates here, so the colon in "/opt/a:b" stays inside the folder's name.
// Without its slash the root would give an empty text, the same answer as for a bare
// "VorsilProject".
INSTANTIATE_TEST_SUITE_P(
    Table, DossierDuProgrammeTest,
    ::testing::Values(CasDossierDuProgramme{"in a folder", "/usr/bin/VorsilProject", "/usr/bin"},
                      CasDossierDuProgramme{"at the root", "/VorsilProject", "/"},
                      CasDossierDuProgramme{"one level down", "/opt/VorsilProject", "/opt"},
                      CasDossierDuProgramme{"a colon is part of a name", "/opt/a:b/VorsilProject",
                                            "/opt/a:b"},
                      CasDossierDuProgramme{"no folder", "VorsilProject", ""}),
    test::NomDeCas());
#endif

}  // namespace
}  // namespace vorsil
