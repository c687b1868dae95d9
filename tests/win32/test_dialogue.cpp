/*
 * Checks AvecExtensionParDefaut on real paths, since its answer depends on whether the named file
 * exists. The suite's set-up builds a small folder tree under the temporary folder, once for all
 * cases; the test puts that folder in front of both the name given and the name expected, and the
 * tear-down removes the tree.
 */
#include <gtest/gtest.h>

#include <string>

#include "DialogueWin32.h"
#include "OutilsTest.h"

namespace vorsil::win32 {
namespace {

// A folder of the temporary folder holding an existing file "sans", with no
// extension, and a folder "a.b".
class Extension : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    wchar_t temporaire[MAX_PATH] = L"";
    ::GetTempPathW(MAX_PATH, temporaire);
    dossier_ = std::wstring(temporaire) + L"vorsil-extension\\";
    ::CreateDirectoryW(dossier_.c_str(), nullptr);
    ::CreateDirectoryW((dossier_ + L"a.b").c_str(), nullptr);
    // CREATE_ALWAYS also accepts a file left by an earlier run.
    HANDLE f = ::CreateFileW((dossier_ + L"sans").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    ::CloseHandle(f);
  }
  // The file and the inner folder go first: RemoveDirectoryW fails on a folder that is not empty.
  static void TearDownTestSuite() {
    ::DeleteFileW((dossier_ + L"sans").c_str());
    ::RemoveDirectoryW((dossier_ + L"a.b").c_str());
    ::RemoveDirectoryW(dossier_.c_str());
  }

  // Ends in a backslash, so a name is appended to it directly.
  static std::wstring dossier_;
};
std::wstring Extension::dossier_;

struct CasExtension : test::TCas {
  const wchar_t* chemin;  // in the fixture's folder
  const wchar_t* extension;
  const wchar_t* attendu;
};

class ExtensionCas : public Extension, public ::testing::WithParamInterface<CasExtension> {};

TEST_P(ExtensionCas, IsAddedToANameWithoutOneWhoseFileDoesNotExist) {
  const CasExtension& c = GetParam();
  EXPECT_EQ(AvecExtensionParDefaut(dossier_ + c.chemin, c.extension), dossier_ + c.attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Noms, ExtensionCas,
    ::testing::Values(
        CasExtension{"absent file", L"absent2", L"txt", L"absent2.txt"},
        CasExtension{"dot in a folder name only", L"a.b\\absent2", L"txt", L"a.b\\absent2.txt"},
        CasExtension{"existing file without an extension", L"sans", L"txt", L"sans"},
        CasExtension{"name with an extension", L"absent2.lst", L"txt", L"absent2.lst"},
        CasExtension{"no default extension", L"absent2", L"", L"absent2"}),
    test::NomDeCas());

}  // namespace
}  // namespace vorsil::win32
