// The Windows folder listing and reader on a real file system, past what
// the ANSI calls take: the filter matched against long names only (never a
// short 8.3 name), names in the bytes the ANSI calls give, and paths longer
// than MAX_PATH walked and read, or refused with a message naming them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "EInOutError.h"
#include "LecteurOctetsWindows.h"
#include "ListageDossierWindows.h"
#include "OutilsTest.h"
#include "ScruteDossier.h"

namespace vorsil {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

std::wstring Large(const std::string& octets) {
  std::wstring large(octets.size(), L'\0');
  const int n = ::MultiByteToWideChar(CP_ACP, 0, octets.data(), static_cast<int>(octets.size()),
                                      large.data(), static_cast<int>(large.size()));
  large.resize(static_cast<std::size_t>(n));
  return large;
}

// Removes a file or a folder with all it holds, through the "\\?\" path.
void Supprime(const std::wstring& chemin) {
  const DWORD attributs = ::GetFileAttributesW(chemin.c_str());
  if (attributs == INVALID_FILE_ATTRIBUTES) return;
  ::SetFileAttributesW(chemin.c_str(), FILE_ATTRIBUTE_NORMAL);
  if ((attributs & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    ::DeleteFileW(chemin.c_str());
    return;
  }
  WIN32_FIND_DATAW d;
  const HANDLE h = ::FindFirstFileW((chemin + L"\\*").c_str(), &d);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring nom = d.cFileName;
      if (nom != L"." && nom != L"..") Supprime(chemin + L"\\" + nom);
    } while (::FindNextFileW(h, &d));
    ::FindClose(h);
  }
  ::RemoveDirectoryW(chemin.c_str());
}

// A fresh folder under the system's temporary folder (an absolute "\" path
// in the ANSI code page), where folders and files of any path length are
// made through the wide calls; removed with all it holds when it goes.
class TArbreLong {
 public:
  TArbreLong() {
    static unsigned compteur = 0;
    char temp[MAX_PATH + 1];
    const DWORD n = ::GetTempPathA(sizeof temp, temp);
    racine_ = std::string(temp, n) + "vorsil-long-" + std::to_string(::GetCurrentProcessId()) +
              "-" + std::to_string(++compteur);
    Dossier("");
  }
  ~TArbreLong() { Supprime(Systeme(racine_)); }
  TArbreLong(const TArbreLong&) = delete;
  TArbreLong& operator=(const TArbreLong&) = delete;

  const std::string& Racine() const { return racine_; }
  std::string operator/(const std::string& relatif) const {
    return relatif.empty() ? racine_ : racine_ + "\\" + relatif;
  }

  std::string Dossier(const std::string& relatif) const {
    const std::string chemin = *this / relatif;
    if (!::CreateDirectoryW(Systeme(chemin).c_str(), nullptr))
      throw std::runtime_error("mkdir " + chemin);
    return chemin;
  }
  std::string Fichier(const std::string& relatif, const std::string& octets = "") const {
    const std::string chemin = *this / relatif;
    const HANDLE h = ::CreateFileW(Systeme(chemin).c_str(), GENERIC_WRITE, 0, nullptr,
                                   CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("create " + chemin);
    DWORD ecrits = 0;
    ::WriteFile(h, octets.data(), static_cast<DWORD>(octets.size()), &ecrits, nullptr);
    ::CloseHandle(h);
    return chemin;
  }
  // A file named with UTF-16 units the ANSI code page may not hold.
  void FichierLarge(const std::wstring& nom) const {
    const HANDLE h = ::CreateFileW((Systeme(racine_) + L"\\" + nom).c_str(), GENERIC_WRITE, 0,
                                   nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("create wide name");
    ::CloseHandle(h);
  }

 private:
  static std::wstring Systeme(const std::string& chemin) { return L"\\\\?\\" + Large(chemin); }

  std::string racine_;
};

std::vector<std::string> Noms(IListage& listage) {
  std::vector<std::string> noms;
  TEntreeDossier e;
  while (listage.Suivant(e)) noms.push_back(e.Nom);
  std::sort(noms.begin(), noms.end());
  return noms;
}

// The files a "*.pas" walk of `racine` reports.
std::vector<std::string> Recolte(const std::string& racine) {
  TSystemeListageWindows systeme;
  TScruteDossier scrute(systeme);
  std::vector<std::string> fichiers;
  scrute.Dossier = racine;
  scrute.Filtre = "*.pas";
  scrute.OnFichier = [&](TScruteDossier&, std::string nom) { fichiers.push_back(nom); };
  scrute.Execute();
  return fichiers;
}

// --- The filter sees long names only ---------------------------------------

struct CasNomLong : test::TCas {
  const char* motif;
  std::vector<std::string> attendus;
};

class NomLongTest : public ::testing::TestWithParam<CasNomLong> {};

// Beside x.pas, x.pasx and y.pas~ have short names such as X~1.PAS, which
// the system's own matching would take for "*.pas".
TEST_P(NomLongTest, ThePatternIsMatchedAgainstTheLongNameOnly) {
  TArbreLong t;
  for (const char* nom : {"x.pas", "x.pasx", "y.pas~", "Unite longue.pas", "notes.txt"})
    t.Fichier(nom);
  TSystemeListageWindows systeme;
  EXPECT_THAT(Noms(*systeme.Ouvre(t.Racine(), GetParam().motif, 63)),
              ElementsAreArray(GetParam().attendus));
  EXPECT_THAT(Noms(*systeme.LitDossier(t.Racine())->Ouvre(GetParam().motif, 63)),
              ElementsAreArray(GetParam().attendus));
}

INSTANTIATE_TEST_SUITE_P(
    Motifs, NomLongTest,
    ::testing::Values(CasNomLong{"pas", "*.pas", {"Unite longue.pas", "x.pas"}},
                      CasNomLong{"PAS_upper_case", "*.PAS", {"Unite longue.pas", "x.pas"}},
                      CasNomLong{"one_character", "?.pas", {"x.pas"}},
                      CasNomLong{"backup", "*~", {"y.pas~"}},
                      CasNomLong{"longer_extension", "*.pasx", {"x.pasx"}},
                      CasNomLong{"short_name_itself", "X~1.PAS", {}},
                      CasNomLong{"short_name_pattern", "*~1.*", {}}),
    test::NomDeCas{});

TEST(NomLongWindows, BackupsBesideASourceAreNotHarvested) {
  TArbreLong t;
  t.Dossier("src");
  for (const char* nom : {"src\\x.pas", "src\\x.pasx", "src\\y.pas~", "src\\z.pas.bak"})
    t.Fichier(nom);
  EXPECT_THAT(Recolte(t / "src"), ElementsAreArray({t / "src\\x.pas"}));
}

// The names of a folder come in the bytes FindFirstFileA gives for them,
// characters the code page lacks included.
TEST(NomLongWindows, NamesAreTheBytesOfTheAnsiCalls) {
  TArbreLong t;
  t.FichierLarge(L"caf\u00e9.pas");
  t.FichierLarge(L"\u0416\u4e2d.pas");
  t.FichierLarge(L"\u00c6sop \u00fc.pas");
  std::vector<std::string> ansi;
  WIN32_FIND_DATAA d;
  const HANDLE h = ::FindFirstFileA((t.Racine() + "\\*").c_str(), &d);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  do {
    ansi.emplace_back(d.cFileName);
  } while (::FindNextFileA(h, &d));
  ::FindClose(h);
  std::sort(ansi.begin(), ansi.end());
  TSystemeListageWindows systeme;
  EXPECT_EQ(Noms(*systeme.Ouvre(t.Racine(), "*.*", 63)), ansi);
  EXPECT_EQ(ansi.size(), 5u);
}

// --- Paths past MAX_PATH ------------------------------------------------------

struct CasChemin : test::TCas {
  std::size_t longueur;  // of the source file's full path
};

class CheminLongTest : public ::testing::TestWithParam<CasChemin> {};

// A source at the end of a chain of folders whose full path has exactly the
// row's length: walked, identified and read like any other.
TEST_P(CheminLongTest, ASourceDeepPastMaxPathIsWalkedAndRead) {
  TArbreLong t;
  const std::string nom = "u.pas";
  std::string relatif;
  std::vector<std::string> dossiers;
  while ((t / relatif).size() + 1 + nom.size() < GetParam().longueur) {
    const std::size_t reste = GetParam().longueur - (t / relatif).size() - 1 - nom.size();
    // one more folder, leaving room for the separator before the name
    std::size_t taille = std::min<std::size_t>(reste - 1, 100);
    if (reste - 1 - taille == 1) --taille;  // never a remainder too short for a folder
    relatif += (relatif.empty() ? "" : "\\") + std::string(taille, 'd');
    dossiers.push_back(t.Dossier(relatif));
  }
  const std::string texte = "implementation\r\nfunction Loin; external;\r\n";
  const std::string fichier = t.Fichier(relatif + "\\" + nom, texte);
  ASSERT_EQ(fichier.size(), GetParam().longueur);

  EXPECT_THAT(Recolte(t.Racine()), ElementsAreArray({fichier}));
  TSystemeListageWindows systeme;
  EXPECT_TRUE(systeme.Identite(dossiers.back()).has_value());
  EXPECT_TRUE(systeme.LitDossier(dossiers.back())->Identite().has_value());
  TOuvreurFichiersWindows ouvreur;
  const auto lu = ouvreur.Ouvre(fichier);
  std::string octets(200, '\0');
  octets.resize(lu->Lit(octets.data(), octets.size()));
  lu->Ferme();
  EXPECT_EQ(octets, texte);
}

INSTANTIATE_TEST_SUITE_P(Longueurs, CheminLongTest,
                         ::testing::Values(CasChemin{"under_max_path", 250},
                                           CasChemin{"search_path_at_max_path", 258},
                                           CasChemin{"max_path", 260}, CasChemin{"past_it", 261},
                                           CasChemin{"265", 265}, CasChemin{"300", 300},
                                           CasChemin{"1000", 1000}),
                         test::NomDeCas{});

TEST(CheminLongWindows, APathTooLongEvenForTheWideCallsEndsWithItsName) {
  const std::string chemin = "c:\\" + std::string(40000, 'x');
  TSystemeListageWindows systeme;
  TOuvreurFichiersWindows ouvreur;
  const std::function<void()> appels[] = {[&] { systeme.Ouvre(chemin, "*.pas", 63); },
                                          [&] { systeme.LitDossier(chemin); },
                                          [&] { ouvreur.Ouvre(chemin + "\\u.pas"); }};
  for (const auto& appel : appels) {
    try {
      appel();
      ADD_FAILURE() << "no failure";
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.Code(), 206);
      EXPECT_THAT(e.what(), HasSubstr(chemin));
    }
  }
}

}  // namespace
}  // namespace vorsil
