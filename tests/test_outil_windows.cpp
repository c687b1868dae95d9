// The tool on Windows: its standard streams carry bytes (CR LF kept on
// output, input read as bytes), and a harvest that fails writes nothing.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "ArbreWindows.h"
#include "Chemins.h"
#include "DetenteurWindows.h"

namespace vorsil {
namespace {

using test::LitFichierPartage;
using test::TArbre;

// Runs vorsil.exe (beside this program) with `arguments`, standard input
// from `entree` and standard output to `sortie`; returns its exit code.
DWORD LanceOutil(const std::string& arguments, const std::string& entree,
                 const std::string& sortie) {
  // The exe path starts from this test program's own module path. PartieDossier must keep the
  // trailing separator, since the tool's file name is appended directly to what it returns.
  char moi[MAX_PATH];
  const DWORD n = ::GetModuleFileNameA(nullptr, moi, MAX_PATH);
  std::string exe(moi, n);
  exe = std::string(PartieDossier(exe)) + "vorsil.exe";
  // The TRUE marks both file handles as inheritable. CreateProcessA is also called with TRUE for
  // inheritance; the child needs both to be able to use the handles in STARTUPINFOA.
  SECURITY_ATTRIBUTES heritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE in = ::CreateFileA(entree.c_str(), GENERIC_READ, FILE_SHARE_READ, &heritable,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // CREATE_ALWAYS empties an existing file, so a second run to the same path leaves only its own
  // bytes there.
  const HANDLE out = ::CreateFileA(sortie.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &heritable,
                                   CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = in;
  si.hStdOutput = out;
  si.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION pi{};
  // The program's path is quoted because its folder may contain spaces. The parameter is a mutable
  // char pointer, hence data() on a non-const string.
  std::string ligne = "\"" + exe + "\" " + arguments;
  // 1000 is returned when the process could not be started; it differs from the codes 0, 1 and 2
  // that the tests expect.
  DWORD code = 1000;
  if (::CreateProcessA(exe.c_str(), ligne.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si,
                       &pi)) {
    ::WaitForSingleObject(pi.hProcess, INFINITE);
    ::GetExitCodeProcess(pi.hProcess, &code);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
  }
  ::CloseHandle(in);
  ::CloseHandle(out);
  return code;
}

TEST(OutilWindows, HarvestOnStandardOutputKeepsCrLf) {
  TArbre t;
  t.Dossier("src");
  // The first declaration ends with CR LF and the second with LF alone, yet both must come out
  // with CR LF.
  t.Fichier("src\\a.pas",
            "implementation\r\nfunction MoveFileA; external 'k';\r\n"
            "procedure Beep; external;\n");
  const std::string entree = t.Fichier("vide");
  EXPECT_EQ(LanceOutil("harvest \"" + (t / "src") + "\"", entree, t / "sortie"), 0u);
  const std::string attendu =
      "Unit a.pas; function MoveFileA; external 'k';\r\nUnit a.pas; procedure Beep; external;\r\n";
  EXPECT_EQ(LitFichierPartage(t / "sortie"), attendu);
  // With -o and a path, the same bytes must land in the named file.
  EXPECT_EQ(LanceOutil("harvest \"" + (t / "src") + "\" -o \"" + (t / "l.txt") + "\"", entree,
                       t / "sortie"),
            0u);
  EXPECT_EQ(LitFichierPartage(t / "l.txt"), attendu);
}

TEST(OutilWindows, HarvestOfAMissingFolderWritesNothing) {
  TArbre t;
  const std::string entree = t.Fichier("vide");
  EXPECT_EQ(LanceOutil("harvest \"" + (t / "absent") + "\" -o \"" + (t / "l.txt") + "\"", entree,
                       t / "sortie"),
            2u);
  // No attributes means that the file was not even created.
  EXPECT_EQ(::GetFileAttributesA((t / "l.txt").c_str()), INVALID_FILE_ATTRIBUTES);
  // "-o -" names standard output. LanceOutil has just recreated that file, so an empty text proves
  // that this run wrote nothing.
  EXPECT_EQ(LanceOutil("harvest \"" + (t / "absent") + "\" -o -", entree, t / "sortie"), 2u);
  EXPECT_EQ(LitFichierPartage(t / "sortie"), "");
}

// A harvest that fails (a source another program holds without sharing)
// leaves the list file as it was: nothing replaces it.
TEST(OutilWindows, AFailingHarvestLeavesTheOldListFile) {
  TArbre t;
  t.Dossier("src");
  t.Fichier("src\\a.pas", "implementation\r\nfunction MoveFileA; external 'k';\r\n");
  const std::string tenu = t.Fichier("src\\b.pas", "implementation\r\nprocedure B; external;\r\n");
  const std::string liste = t.Fichier("l.txt", "ancien\r\n");
  const std::string entree = t.Fichier("vide");
  // Share mode 0 makes the tool's own open of b.pas fail while this object lives, that is until
  // the end of the test. a.pas stays readable.
  const test::TDetenteur detenteur(tenu, GENERIC_READ, 0);
  EXPECT_EQ(
      LanceOutil("harvest \"" + (t / "src") + "\" -o \"" + liste + "\"", entree, t / "sortie"), 1u);
  EXPECT_EQ(LitFichierPartage(liste), "ancien\r\n");
}

TEST(OutilWindows, SearchReadsStandardInputAsBytes) {
  TArbre t;
  // Byte 0x1A is Ctrl-Z, which a text-mode stream on Windows takes for the end of input. Read that
  // way, the MoveFileW line would be lost.
  const std::string entree = t.Fichier("liste",
                                       "Unit a.pas; function MoveFileA\x1a;\r\nUnit b.pas; Beep\r\n"
                                       "Unit c.pas; function MoveFileW;\r\n");
  EXPECT_EQ(LanceOutil("search movefile -", entree, t / "sortie"), 0u);
  EXPECT_EQ(LitFichierPartage(t / "sortie"),
            "Unit a.pas; function MoveFileA\x1a;\nUnit c.pas; function MoveFileW;\n");
}

}  // namespace
}  // namespace vorsil
