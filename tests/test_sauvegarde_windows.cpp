// Rewrites in place on Windows: a hard-linked file gets exactly its new
// bytes and no copy of the old ones is left; where no copy fits beside the
// file it goes to the per-user folder, and where none can be made at all
// the save fails with the file untouched.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "DossierTemporaire.h"
#include "FichierListe.h"
#include "FichierSysteme.h"
#include "OutilsTest.h"

namespace vorsil {
namespace {

using test::LitFichier;
using test::TDossierTemporaire;

// The names in `dossier`, sorted, or {"<absent>"}.
std::vector<std::string> NomsDans(const std::string& dossier) {
  std::vector<std::string> noms;
  std::error_code erreur;
  for (const auto& e : std::filesystem::directory_iterator(dossier, erreur)) {
    noms.push_back(e.path().filename().string());
  }
  if (erreur) return {"<absent>"};
  std::sort(noms.begin(), noms.end());
  return noms;
}

// A list text of about `octets` bytes, lines of entries.
std::string TexteDe(std::size_t octets, char lettre) {
  std::string texte;
  std::string entree = "Unit x.pas; procedure P; external;\r\n";
  entree[5] = lettre;
  while (texte.size() < octets) texte += entree;
  texte.resize(octets);
  return texte;
}

// Sets the per-user folder's base (LOCALAPPDATA) for the life of the object.
class TDossierEtat {
 public:
  explicit TDossierEtat(const std::string& base) {
    char avant[MAX_PATH];
    const DWORD n = ::GetEnvironmentVariableA("LOCALAPPDATA", avant, MAX_PATH);
    avant_ = n > 0 && n < MAX_PATH ? std::string(avant, n) : std::string();
    ::SetEnvironmentVariableA("LOCALAPPDATA", base.c_str());
  }
  ~TDossierEtat() {
    ::SetEnvironmentVariableA("LOCALAPPDATA", avant_.empty() ? nullptr : avant_.c_str());
  }
  TDossierEtat(const TDossierEtat&) = delete;
  TDossierEtat& operator=(const TDossierEtat&) = delete;

 private:
  std::string avant_;
};

struct CasReecriture : test::TCas {
  std::size_t ancienne;  // bytes of the old file
  std::size_t nouvelle;  // bytes of the new list
};

class ReecritureWindowsTest : public ::testing::TestWithParam<CasReecriture> {};

TEST_P(ReecritureWindowsTest, AHardLinkedFileGetsExactlyItsNewBytesAndNoCopyIsLeft) {
  TDossierTemporaire t;
  const std::string fichier = t.Ecrit("l.txt", TexteDe(GetParam().ancienne, 'a'));
  ASSERT_TRUE(::CreateHardLinkA((t / "autre.txt").c_str(), fichier.c_str(), nullptr));
  TListeApi liste;
  const std::string nouveau = TexteDe(GetParam().nouvelle, 'n');
  liste.RemplaceTexte(nouveau);
  EXPECT_EQ(test::MessageDe([&] { SauveListe(liste, t / "autre.txt"); }), "<no error>");
  EXPECT_EQ(LitFichier(fichier).size(), nouveau.size());
  EXPECT_TRUE(LitFichier(fichier) == nouveau) << "not the new bytes";
  EXPECT_EQ(NomsDans(t.Chemin()), (std::vector<std::string>{"autre.txt", "l.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Table, ReecritureWindowsTest,
                         ::testing::Values(CasReecriture{"ALongerList", 10, 3u << 20},
                                           CasReecriture{"AShorterList", 3u << 20, 10},
                                           CasReecriture{"AnEmptyList", 1000, 0}),
                         test::NomDeCas());

// Pieces are saved end to end once finished; abandoned, the old file stays.
TEST(SauvegardeWindows, PiecesAreSavedWholeOnlyOnceFinished) {
  TDossierTemporaire t;
  const std::string fichier = t.Ecrit("l.txt", "ancienne\r\n");
  {
    const auto ecriture = systeme::OuvreEcriture(fichier);
    ecriture->Ecrit("a\r\n");
    ecriture->Ecrit("b\r\n");
  }
  EXPECT_EQ(LitFichier(fichier), "ancienne\r\n");
  const auto ecriture = systeme::OuvreEcriture(fichier);
  ecriture->Ecrit("a\r\n");
  ecriture->Ecrit("b\r\n");
  ecriture->Termine();
  EXPECT_EQ(LitFichier(fichier), "a\r\nb\r\n");
  EXPECT_EQ(NomsDans(t.Chemin()), std::vector<std::string>{"l.txt"});
}

// A hard-linked file in a folder whose path leaves no room beside it for
// the copy's longer name.
std::string FichierSansPlaceACote(const TDossierTemporaire& t) {
  std::string dossier = t.Chemin();
  while (dossier.size() < MAX_PATH - 20) {
    dossier.push_back('/');
    dossier.append(std::min<std::size_t>(MAX_PATH - 20 - dossier.size(), 60), 'd');
    ::CreateDirectoryA(dossier.c_str(), nullptr);
  }
  const std::string fichier = dossier + "/l.txt";
  t.Ecrit(fichier.substr(t.Chemin().size() + 1), "ancienne\r\n");
  ::CreateHardLinkA((dossier + "/b.txt").c_str(), fichier.c_str(), nullptr);
  return fichier;
}

TEST(SauvegardeWindows, WithNoRoomBesideTheFileTheCopyGoesToThePerUserFolder) {
  TDossierTemporaire t;
  const std::string fichier = FichierSansPlaceACote(t);
  const TDossierEtat etat(t / "etat");
  ::CreateDirectoryA((t / "etat").c_str(), nullptr);
  TListeApi liste;
  liste.Append("nouvelle");
  EXPECT_EQ(test::MessageDe([&] { SauveListe(liste, fichier); }), "<no error>");
  EXPECT_EQ(LitFichier(fichier), "nouvelle\r\n");
  EXPECT_EQ(NomsDans(t / "etat/vorsil"), std::vector<std::string>{}) << "the copy is removed";
}

TEST(SauvegardeWindows, WithNoPlaceForACopyTheSaveFailsBeforeTheFileIsTouched) {
  TDossierTemporaire t;
  const std::string fichier = FichierSansPlaceACote(t);
  const TDossierEtat etat(t.Ecrit("etat", ""));
  TListeApi liste;
  liste.Append("nouvelle");
  EXPECT_EQ(test::MessageDe([&] { SauveListe(liste, fichier); }),
            "Impossible de cr\xE9"
            "er le fichier " +
                fichier);
  EXPECT_EQ(LitFichier(fichier), "ancienne\r\n");
}

// The size of the file at `chemin`, or -1.
long long TailleDe(const std::string& chemin) {
  WIN32_FILE_ATTRIBUTE_DATA infos{};
  if (!::GetFileAttributesExA(chemin.c_str(), GetFileExInfoStandard, &infos)) return -1;
  return (static_cast<long long>(infos.nFileSizeHigh) << 32) | infos.nFileSizeLow;
}

// Whether the save to `fichier` has begun to write: the file has changed
// size, or a temporary file is beside it.
bool SauvegardeCommencee(const std::string& fichier, long long avant) {
  if (TailleDe(fichier) != avant) return true;
  const std::string dossier = std::filesystem::path(fichier).parent_path().string();
  for (const std::string& nom : NomsDans(dossier)) {
    if (nom.find("vorsil-") != std::string::npos &&
        nom.find(".vorsil-ancien-") == std::string::npos) {
      return true;
    }
  }
  return false;
}

// The child's part: its own console sends itself Ctrl+C as soon as the
// save of a large list over `fichier` has begun to write; the event must
// end the process.
[[noreturn]] void EnfantInterrompu(const std::string& fichier) {
  ::SetConsoleCtrlHandler(nullptr, FALSE);
  const long long avant = TailleDe(fichier);
  std::thread guetteur([&] {
    for (int i = 0; i < 20000 && !SauvegardeCommencee(fichier, avant); ++i) ::Sleep(1);
    ::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
  });
  TListeApi liste;
  liste.RemplaceTexte(TexteDe(64u << 20, 'n'));
  test::MessageDe([&] { SauveListe(liste, fichier); });
  guetteur.join();
  ::Sleep(10000);
  ::ExitProcess(3);  // the event did not end the process
}

struct CasInterruption : test::TCas {
  bool lienDur;  // rewritten in place, else replaced by a temporary file
};

class InterruptionWindowsTest : public ::testing::TestWithParam<CasInterruption> {};

// Ctrl+C in the console during a save removes the temporary file, or puts
// the old bytes back and removes their copy, then ends the program as
// Ctrl+C does. The child is this test again, with its own console.
TEST_P(InterruptionWindowsTest, CtrlCLeavesTheOldFileWholeAndEndsTheProgram) {
  if (const char* fichier = std::getenv("VORSIL_FICHIER_INTERROMPU")) EnfantInterrompu(fichier);
  TDossierTemporaire t;
  const std::string fichier = t.Ecrit("l.txt", "ancienne\r\n");
  if (GetParam().lienDur) {
    ASSERT_TRUE(::CreateHardLinkA((t / "b.txt").c_str(), fichier.c_str(), nullptr));
  }
  char programme[MAX_PATH];
  ::GetModuleFileNameA(nullptr, programme, MAX_PATH);
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string ligne = std::string("\"") + programme +
                      "\" --gtest_filter=" + test->test_suite_name() + "." + test->name();
  ::SetEnvironmentVariableA("VORSIL_FICHIER_INTERROMPU", fichier.c_str());
  STARTUPINFOA demarrage{};
  demarrage.cb = sizeof demarrage;
  PROCESS_INFORMATION processus{};
  const bool lance = ::CreateProcessA(nullptr, ligne.data(), nullptr, nullptr, FALSE,
                                      CREATE_NEW_CONSOLE, nullptr, nullptr, &demarrage, &processus);
  ::SetEnvironmentVariableA("VORSIL_FICHIER_INTERROMPU", nullptr);
  ASSERT_TRUE(lance);
  // The child builds 64 MB and saves it: on two busy cores, well over a minute.
  const DWORD attente = ::WaitForSingleObject(processus.hProcess, 180000);
  DWORD code = 0;
  ::GetExitCodeProcess(processus.hProcess, &code);
  if (attente != WAIT_OBJECT_0) ::TerminateProcess(processus.hProcess, 1);
  ::CloseHandle(processus.hThread);
  ::CloseHandle(processus.hProcess);
  ASSERT_EQ(attente, WAIT_OBJECT_0) << "the child never ended";
  // STATUS_CONTROL_C_EXIT on Windows, 0 under Wine: not the child's own end.
  EXPECT_NE(code, 3u) << "the event did not end the child";
  const std::string octets = LitFichier(fichier);
  EXPECT_TRUE(octets == "ancienne\r\n") << octets.size() << " other bytes";
  const std::vector<std::string> noms = GetParam().lienDur
                                            ? std::vector<std::string>{"b.txt", "l.txt"}
                                            : std::vector<std::string>{"l.txt"};
  EXPECT_EQ(NomsDans(t.Chemin()), noms);
}

INSTANTIATE_TEST_SUITE_P(Table, InterruptionWindowsTest,
                         ::testing::Values(CasInterruption{"ARewriteInPlace", true},
                                           CasInterruption{"AReplacement", false}),
                         test::NomDeCas());

}  // namespace
}  // namespace vorsil
