// The Windows platform layer on a real file system: the listing's pattern
// and attribute-mask rules with hidden and system entries, the drive root,
// the file name part after "\" or ":", the sharing rule of the reader and
// the system's error codes, list files, and the tool's byte-exact streams.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "AnalyseFichier.h"
#include "Chemins.h"
#include "EInOutError.h"
#include "EListeErreur.h"
#include "EtiquetteMuette.h"
#include "FichierListe.h"
#include "LecteurOctetsWindows.h"
#include "ListageDossierWindows.h"
#include "ListeApi.h"
#include "OutilsTest.h"
#include "ScruteDossier.h"

namespace vorsil {
namespace {

using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAreArray;
using namespace std::string_literals;

// Removes a file or a folder with all it holds, whatever its attributes.
void Supprime(const std::string& chemin) {
  // The attributes are read before they are reset, because they also tell a file from a folder
  // further down. The reset itself matters because Windows refuses to delete a read-only file.
  const DWORD attributs = ::GetFileAttributesA(chemin.c_str());
  if (attributs == INVALID_FILE_ATTRIBUTES) return;
  ::SetFileAttributesA(chemin.c_str(), FILE_ATTRIBUTE_NORMAL);
  if ((attributs & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    ::DeleteFileA(chemin.c_str());
    return;
  }
  WIN32_FIND_DATAA d;
  const HANDLE h = ::FindFirstFileA((chemin + "\\*").c_str(), &d);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      const std::string nom = d.cFileName;
      // Both dot entries must be skipped: "." would recurse without end into the same folder, and
      // ".." would climb out and delete what lies beside it. The recursion empties the folder
      // first, since RemoveDirectoryA refuses one that still has entries.
      if (nom != "." && nom != "..") Supprime(chemin + "\\" + nom);
    } while (::FindNextFileA(h, &d));
    ::FindClose(h);
  }
  ::RemoveDirectoryA(chemin.c_str());
}

// A fresh folder under the system's temporary folder, named with "\" paths,
// removed with all it holds when the object goes.
class TArbre {
 public:
  TArbre() {
    // The counter tells apart the trees of one run, and the process id in the name tells apart
    // runs that go on at the same time.
    static unsigned compteur = 0;
    char temp[MAX_PATH + 1];
    const DWORD n = ::GetTempPathA(sizeof temp, temp);
    // GetTempPathA returns a path that already ends with "\", so no separator is added here.
    racine_ = std::string(temp, n) + "vorsil-" + std::to_string(::GetCurrentProcessId()) + "-" +
              std::to_string(++compteur);
    // CreateDirectoryA fails when the name exists, so a folder left by an earlier process with the
    // same id stops the test instead of mixing its files in.
    if (!::CreateDirectoryA(racine_.c_str(), nullptr)) throw std::runtime_error("mkdir " + racine_);
  }
  // A test declares its tree before any TDetenteur on its files, so the handles close first and
  // the files can then be deleted.
  ~TArbre() { Supprime(racine_); }
  // A copy would share the folder, and the first of the two to go would remove it under the other.
  TArbre(const TArbre&) = delete;
  TArbre& operator=(const TArbre&) = delete;

  const std::string& Racine() const { return racine_; }
  // Joins text and touches nothing on disk, so it also gives the paths of entries that must be
  // absent.
  std::string operator/(const std::string& relatif) const { return racine_ + "\\" + relatif; }

  // Writes `octets` to `relatif` (its folder must exist), then sets `attributs`.
  std::string Fichier(const std::string& relatif, const std::string& octets = "",
                      DWORD attributs = 0) const {
    const std::string chemin = *this / relatif;
    const HANDLE h = ::CreateFileA(chemin.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("create " + chemin);
    DWORD ecrits = 0;
    ::WriteFile(h, octets.data(), static_cast<DWORD>(octets.size()), &ecrits, nullptr);
    ::CloseHandle(h);
    // The attributes go on last, once the content is written and the handle closed. With 0 the
    // file keeps the attributes it was created with.
    if (attributs != 0) ::SetFileAttributesA(chemin.c_str(), attributs);
    return chemin;
  }
  std::string Dossier(const std::string& relatif, DWORD attributs = 0) const {
    const std::string chemin = *this / relatif;
    if (!::CreateDirectoryA(chemin.c_str(), nullptr)) throw std::runtime_error("mkdir " + chemin);
    if (attributs != 0) ::SetFileAttributesA(chemin.c_str(), attributs);
    return chemin;
  }
  // The names in the folder, "." and ".." left out, sorted.
  std::vector<std::string> Noms() const {
    std::vector<std::string> noms;
    WIN32_FIND_DATAA d;
    const HANDLE h = ::FindFirstFileA((racine_ + "\\*").c_str(), &d);
    if (h == INVALID_HANDLE_VALUE) return noms;
    do {
      // The "s" suffix makes these std::string comparisons; two plain char arrays would be
      // compared by address.
      if (d.cFileName != "."s && d.cFileName != ".."s) noms.push_back(d.cFileName);
    } while (::FindNextFileA(h, &d));
    ::FindClose(h);
    // The order FindNextFileA gives depends on the file system. Sorting lets the tests compare
    // with a fixed list.
    std::sort(noms.begin(), noms.end());
    return noms;
  }

 private:
  std::string racine_;
};

// Another program's handle on a file, held while the object lives.
class TDetenteur {
 public:
  // Windows checks sharing both ways: a later open succeeds only if this `partage` allows the
  // access it asks for, and its own share mode allows the `acces` held here.
  TDetenteur(const std::string& chemin, DWORD acces, DWORD partage)
      : h_(::CreateFileA(chemin.c_str(), acces, partage, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr)) {
    // When a constructor throws, the destructor does not run, so CloseHandle is not called on the
    // invalid handle.
    if (h_ == INVALID_HANDLE_VALUE) throw std::runtime_error("open " + chemin);
  }
  ~TDetenteur() { ::CloseHandle(h_); }
  TDetenteur(const TDetenteur&) = delete;
  TDetenteur& operator=(const TDetenteur&) = delete;

 private:
  HANDLE h_;
};

std::string LitFichier(const std::string& chemin) {
  // Asks to read and shares with readers and writers, so it can read a file that a TDetenteur
  // still holds, as long as that holder shares reading.
  const HANDLE h = ::CreateFileA(chemin.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // Any failure to open gives this text, which keeps a missing file distinct from an empty one,
  // read as "".
  if (h == INVALID_HANDLE_VALUE) return "<absent>";
  std::string texte;
  char tampon[65536];
  DWORD lus = 0;
  while (::ReadFile(h, tampon, sizeof tampon, &lus, nullptr) && lus > 0) texte.append(tampon, lus);
  ::CloseHandle(h);
  return texte;
}

std::vector<std::string> Liste(ISystemeListage& systeme, const std::string& dossier,
                               const std::string& motif, unsigned masque) {
  // The names stay in the order the listing gives them; a caller that needs a fixed order sorts
  // them itself.
  std::vector<std::string> noms;
  std::unique_ptr<IListage> listage = systeme.Ouvre(dossier, motif, masque);
  TEntreeDossier entree;
  while (listage->Suivant(entree)) noms.push_back(entree.Nom);
  return noms;
}

// --- Folder listing: patterns and the attribute mask on a real folder ---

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
  TArbre t;
  TSystemeListageWindows systeme;
};

// `attendus` must be in byte order, as the sorted names are compared with it position by position:
// "." (46) comes before "B" (66), and "B" before "a" (97).
struct TCasListage {
  const char* motif;
  unsigned masque;
  std::vector<std::string> attendus;
};

TEST_F(ListageWindows, PatternAndMaskSelectTheEntries) {
  const std::vector<std::string> fichiersSimples = {"B.PAS", "LISEZMOI", "a.pas", "lecture.pas",
                                                    "notes.txt"};
  // Mask bits 2, 4 and 16 admit hidden, system and folder entries, and an entry needs all of its
  // own bits admitted. So "sub*" with 16 gives "sub" but not "subcache", which needs 16 + 2; 22 is
  // 16 + 4 + 2 and lets all three folders in. Read-only files pass even with 0. Patterns ignore
  // case, "*.*" also matches LISEZMOI, which has no dot, and an empty pattern matches nothing.
  const TCasListage cas[] = {
      {"*.pas", 63, {"B.PAS", "a.pas", "cache.pas", "lecture.pas", "systeme.pas"}},
      {"*.pas", 0, {"B.PAS", "a.pas", "lecture.pas"}},
      {"*.pas", 2, {"B.PAS", "a.pas", "cache.pas", "lecture.pas"}},
      {"*.pas", 4, {"B.PAS", "a.pas", "lecture.pas", "systeme.pas"}},
      {"?.pas", 63, {"B.PAS", "a.pas"}},
      {"sub*", 63, {"sub", "subcache", "subsys"}},
      {"sub*", 16, {"sub"}},
      {"*.*",
       22,
       {".", "..", "B.PAS", "LISEZMOI", "a.pas", "cache.pas", "lecture.pas", "notes.txt", "sub",
        "subcache", "subsys", "systeme.pas"}},
      {"*.*", 16, {".", "..", "B.PAS", "LISEZMOI", "a.pas", "lecture.pas", "notes.txt", "sub"}},
      {"*.*", 0, fichiersSimples},
      {"*.inc", 63, {}},
      {"", 63, {}},
  };
  for (const TCasListage& c : cas) {
    std::vector<std::string> noms = Liste(systeme, t.Racine(), c.motif, c.masque);
    std::sort(noms.begin(), noms.end());
    EXPECT_THAT(noms, ElementsAreArray(c.attendus)) << c.motif << " mask " << c.masque;
  }
}

TEST_F(ListageWindows, EntriesCarryTheirAttributes) {
  // Mask 63 lets every entry of the fixture through. The `& 31` below keeps the five low bits, so
  // others that Windows may set, such as archive (32), do not disturb the comparison.
  std::unique_ptr<IListage> listage = systeme.Ouvre(t.Racine(), "*.*", 63);
  std::vector<std::pair<std::string, unsigned>> vus;
  TEntreeDossier entree;
  while (listage->Suivant(entree)) vus.emplace_back(entree.Nom, entree.Attributs & 31);
  EXPECT_THAT(vus, Contains(std::pair<std::string, unsigned>("cache.pas", kCache)));
  EXPECT_THAT(vus, Contains(std::pair<std::string, unsigned>("lecture.pas", kLectureSeule)));
  EXPECT_THAT(vus, Contains(std::pair<std::string, unsigned>("systeme.pas", kSysteme)));
  EXPECT_THAT(vus, Contains(std::pair<std::string, unsigned>("sub", kRepertoire)));
  EXPECT_THAT(vus, Contains(std::pair<std::string, unsigned>("subcache", kRepertoire | kCache)));
}

TEST_F(ListageWindows, AFolderThatCannotBeListedHasNoEntries) {
  // The three paths are a missing folder, a file used as a folder, and a name of 300 characters,
  // beyond what a file system component may hold. In each case Ouvre must still return a listing,
  // whose first Suivant gives false, because an exception would fail the test.
  const std::string dossiers[] = {t / "absent", t / "a.pas", t / std::string(300, 'x')};
  for (const std::string& dossier : dossiers) {
    EXPECT_THAT(Liste(systeme, dossier, "*.*", 63), ::testing::IsEmpty()) << dossier;
  }
}

// --- The scanner on real folders ---

struct TJournal {
  std::vector<std::string> evenements;
  // The handlers keep a pointer to this journal, so it must stay alive and in place while the
  // scanner runs. The "F " and "D " prefixes let one sequence record the order of both kinds of
  // event.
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
  // A folder whose name matches the file pattern: it must come out as "D" and be walked, and not
  // be reported as a file.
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
  // The same root without and with its final "\"; the second must not produce "\\" in the joined
  // names.
  const std::string racines[2] = {r, r + "\\"};
  for (int i = 0; i < 2; ++i) {
    TScruteDossier scrute(systeme);
    scrute.Dossier = racines[i];
    scrute.Filtre = "*.pas;*.inc";
    TJournal journal;
    journal.Branche(scrute);
    scrute.Execute();
    parRacine[i] = journal.evenements;
    // The order within a folder is left to the file system, so the full set is compared unordered;
    // the order that is fixed is checked after the loop.
    EXPECT_THAT(parRacine[i], UnorderedElementsAreArray(attendus)) << racines[i];
  }
  EXPECT_EQ(parRacine[0], parRacine[1]) << "a trailing backslash changes nothing";
  // Files of the first pattern, then of the second, then the subfolders.
  const auto& e = parRacine[0];
  const auto defs = std::find(e.begin(), e.end(), "F " + r + "\\Defs.inc");
  // Alpha.pas and cache.pas match "*.pas" and take places 0 and 1, so Defs.inc, from the second
  // pattern, is at 2. Place 3 must then be a folder; rfind with position 0 is a test of the
  // prefix.
  EXPECT_EQ(defs - e.begin(), 2);
  EXPECT_EQ(e[3].rfind("D ", 0), 0u);
}

TEST(RacineWindows, TheDefaultRootGivesCColonBackslashName) {
  TSystemeListageWindows systeme;
  TScruteDossier scrute(systeme);
  EXPECT_EQ(scrute.Dossier, "c:\\");
  // Keeps the scan from walking the whole drive. The root's own folders are still reported, as the
  // expectation on "c:\windows" shows.
  scrute.SousDossier = false;
  const std::string nom = "vorsil-racine-" + std::to_string(::GetCurrentProcessId()) + ".pas";
  const std::string fichier = "c:\\" + nom;
  // CREATE_NEW fails if the name is taken, so the test cannot overwrite a file of the machine and
  // deletes only what it made.
  const HANDLE h = ::CreateFileA(fichier.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
  // Writing to the drive root often needs rights the test run lacks, and that says nothing about
  // the scanner, so the test is skipped.
  if (h == INVALID_HANDLE_VALUE) GTEST_SKIP() << "cannot create a file in c:\\";
  ::CloseHandle(h);
  // With the full name as the pattern, the result is exactly one file whatever else the root
  // holds.
  scrute.Filtre = nom;
  std::vector<std::string> fichiers, dossiers;
  scrute.OnFichier = [&](TScruteDossier&, std::string n) { fichiers.push_back(n); };
  scrute.OnDossier = [&](TScruteDossier&, std::string n) {
    // Lowered because the system folder's case varies between installations. The cast to unsigned
    // char is needed as tolower is undefined for negative values.
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    dossiers.push_back(n);
  };
  scrute.Execute();
  ::DeleteFileA(fichier.c_str());
  EXPECT_THAT(fichiers, ElementsAreArray({"c:\\" + nom}));
  EXPECT_THAT(dossiers, Contains("c:\\windows"));
  for (const std::string& d : dossiers) {
    // Each folder must be a direct child of the root: longer than the 3 characters of "c:\",
    // starting with them, and with no further "\" from index 3 on. A doubled separator would be
    // found there.
    EXPECT_TRUE(d.size() > 3 && d.rfind("c:\\", 0) == 0 && d.find('\\', 3) == std::string::npos)
        << d;
  }
}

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
  // The separator stays with the folder part, so folder and name put together give the path back:
  // "c:" + "Exemple.pas". When both separators occur, the later one counts, and "/" is an ordinary
  // character.
  for (const auto& c : cas) {
    EXPECT_EQ(NomDeFichier(c.chemin), c.nom) << c.chemin;
    EXPECT_EQ(PartieDossier(c.chemin), c.dossier) << c.chemin;
  }
}

// --- Reading source files: sharing and error codes ---

std::string LitTout(IFichierLu& fichier) {
  std::string texte;
  // A small buffer makes a large file take many calls to Lit; a return of 0 marks the end.
  char tampon[4096];
  while (const std::size_t n = fichier.Lit(tampon, sizeof tampon)) texte.append(tampon, n);
  return texte;
}

// Returns 0 when the open succeeds, and then leaves `message` untouched. The opened file is
// dropped at once, so no handle stays behind. Exceptions other than EInOutError pass through to
// the test.
int CodeOuverture(const std::string& chemin, std::string* message = nullptr) {
  try {
    TOuvreurFichiersWindows().Ouvre(chemin);
  } catch (const EInOutError& e) {
    if (message != nullptr) *message = e.what();
    return e.Code();
  }
  return 0;
}

TEST(LecteurWindows, ReadsTheBytesUnchanged) {
  TArbre t;
  std::string octets;
  // Each round holds CR LF, the byte 0x1A, a lone CR and a lone LF, which a text-mode read would
  // alter or stop at. The total is 288,890 bytes, far more than LitTout's buffer.
  for (int i = 0; i < 20000; ++i) octets += "ligne\r\n\x1a\r" + std::to_string(i) + "\n";
  const std::string chemin = t.Fichier("gros.pas", octets);
  std::unique_ptr<IFichierLu> fichier = TOuvreurFichiersWindows().Ouvre(chemin);
  EXPECT_EQ(LitTout(*fichier), octets);
  EXPECT_NO_THROW(fichier->Ferme());
}

TEST(LecteurWindows, FailuresCarryTheSystemsCode) {
  TArbre t;
  t.Dossier("sub");
  // The codes are the system's own: 2 for a missing file, 3 for a missing folder on the way, 5 for
  // a folder opened as a file. The accented letters in the messages are single bytes, not UTF-8.
  struct {
    std::string chemin;
    int code;
    const char* message;
  } const cas[] = {
      {t / "absent.pas", 2, "Fichier introuvable"},
      {t / "absent\\a.pas", 3, "Nom de fichier incorrect"},
      {t / "sub", 5, "Acc\xE8s au fichier refus\xE9"},
  };
  for (const auto& c : cas) {
    std::string message;
    EXPECT_EQ(CodeOuverture(c.chemin, &message), c.code) << c.chemin;
    EXPECT_EQ(message, c.message) << c.chemin;
  }
  // Only a failure is required here, not a particular code.
  EXPECT_NE(CodeOuverture(t / std::string(300, 'x')), 0) << "a path too long fails to open";
}

// Another program holds the file with `acces` and `partage`; the reader,
// which shares with readers only, must then succeed (0) or fail with `code`.
struct TCasPartage {
  // Also becomes the suffix of the test's name, so it must be unique among the cases and made of
  // letters and digits.
  const char* nom;
  DWORD acces;
  DWORD partage;
  int code;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const TCasPartage& c, std::ostream* os) {
  *os << c.nom;
}

class PartageWindows : public ::testing::TestWithParam<TCasPartage> {};

TEST_P(PartageWindows, OpenFollowsTheSharingRule) {
  TArbre t;
  const std::string chemin = t.Fichier("u.pas", "implementation\r\n");
  // Held until the test ends, so the open below meets a file already in use.
  TDetenteur detenteur(chemin, GetParam().acces, GetParam().partage);
  std::string message;
  EXPECT_EQ(CodeOuverture(chemin, &message), GetParam().code);
  if (GetParam().code == 32) {
    // Code 32 gets the general text with its number, unlike 2, 3 and 5, which have wording of
    // their own.
    EXPECT_EQ(message, "Erreur E/S 32");
  }
}

// Both directions of the rule are covered. "WriterSharingAll" allows everything, yet fails because
// the reader does not share with writers; "ExclusiveReader" only reads, yet fails because it
// shares with nobody.
INSTANTIATE_TEST_SUITE_P(Detenteurs, PartageWindows,
                         ::testing::Values(TCasPartage{"Reader", GENERIC_READ, FILE_SHARE_READ, 0},
                                           TCasPartage{"ReaderSharingAll", GENERIC_READ,
                                                       FILE_SHARE_READ | FILE_SHARE_WRITE, 0},
                                           TCasPartage{"WriterSharingAll", GENERIC_WRITE,
                                                       FILE_SHARE_READ | FILE_SHARE_WRITE, 32},
                                           TCasPartage{"ReaderWriter", GENERIC_READ | GENERIC_WRITE,
                                                       FILE_SHARE_READ, 32},
                                           TCasPartage{"ExclusiveReader", GENERIC_READ, 0, 32}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(AnalyseWindows, HarvestsARealFileAndFailsWithCode32WhileItIsWritten) {
  TArbre t;
  const std::string chemin = t.Fichier(
      "Exemple.pas",
      "unit Exemple;\r\nimplementation\r\nfunction Foo: Integer; stdcall; external 'bar.dll';\r\n");
  TOuvreurFichiersWindows ouvreur;
  TListeApi liste;
  TEtiquetteMuette compte, derniere;
  // The line takes its unit name from the file's name, extension included, and not from the "unit
  // Exemple;" clause in the text.
  AnalyseFichier(chemin, ouvreur, liste, compte, derniere);
  EXPECT_EQ(liste.Text(),
            "Unit Exemple.pas; function Foo: Integer; stdcall; external 'bar.dll';\r\n");

  // This holder shares reading and writing, so the refusal comes from the reader's own share mode.
  TDetenteur redacteur(chemin, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
  try {
    AnalyseFichier(chemin, ouvreur, liste, compte, derniere);
    ADD_FAILURE() << "no error while another program writes the file";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Code(), 32);
    EXPECT_STREQ(e.what(), "Erreur E/S 32");
  }
  // The failed run must not leave the list in its updating state, and the one line from the first
  // run must still be there.
  EXPECT_FALSE(liste.EnMiseAJour());
  EXPECT_EQ(liste.Count(), 1u);
}

// --- List files ---

using test::MessageDe;

TListeApi ListeDe(std::initializer_list<const char*> entrees) {
  TListeApi liste;
  for (const char* e : entrees) liste.Append(e);
  return liste;
}

TEST(FichierListeWindows, SaveReplacesTheFileWholeAndLeavesNothingBeside) {
  TArbre t;
  // The hidden attribute matters: Windows refuses CREATE_ALWAYS on a hidden file unless the call
  // asks for that attribute too.
  const std::string chemin =
      t.Fichier("Vorsil.txt", "ancien contenu plus long\r\n", FILE_ATTRIBUTE_HIDDEN);
  SauveListe(ListeDe({"Unit a.pas; x", "Unit b.pas; y"}), chemin);
  EXPECT_EQ(LitFichier(chemin), "Unit a.pas; x\r\nUnit b.pas; y\r\n");
  EXPECT_NE(::GetFileAttributesA(chemin.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u) << "attributes kept";
  // A temporary or backup file left by the save would show up here.
  EXPECT_THAT(t.Noms(), ElementsAreArray({"Vorsil.txt"}));

  // An empty list still creates its file, with no bytes: LitFichier would give "<absent>" if there
  // were none.
  SauveListe(ListeDe({}), t / "vide.txt");
  EXPECT_EQ(LitFichier(t / "vide.txt"), "");
  TListeApi relue;
  ChargeListe(relue, chemin);
  EXPECT_EQ(relue.Count(), 2u);
  EXPECT_EQ(relue.EntryAt(1), "Unit b.pas; y");
}

TEST(FichierListeWindows, SaveThatCannotCreateLeavesTheOldFileAsItWas) {
  TArbre t;
  const std::string ancien = "ancien\r\n";
  const std::string lecture = t.Fichier("lecture.txt", ancien, FILE_ATTRIBUTE_READONLY);
  const std::string tenu = t.Fichier("tenu.txt", ancien);
  const std::string dossier = t.Dossier("dossier.txt");
  TDetenteur lecteur(tenu, GENERIC_READ, FILE_SHARE_READ);
  // Four reasons for refusal, in order: a read-only file, a file held by a reader that does not
  // share writing, a folder in the place of the file, and a missing parent folder. All give the
  // same message, followed by the path.
  const std::string chemins[] = {lecture, tenu, dossier, t / "absent\\l.txt"};
  for (const std::string& chemin : chemins) {
    // The literal is split after \xE9 because the "e" that follows is a hexadecimal digit and
    // would be taken into the escape.
    EXPECT_EQ(MessageDe([&] { SauveListe(ListeDe({"neuf"}), chemin); }),
              "Impossible de cr\xE9"
              "er le fichier " +
                  chemin);
  }
  EXPECT_EQ(LitFichier(lecture), ancien);
  // `lecteur` still holds this file, which works because it shares reading and LitFichier asks for
  // nothing more.
  EXPECT_EQ(LitFichier(tenu), ancien);
  EXPECT_THAT(t.Noms(), ElementsAreArray({"dossier.txt", "lecture.txt", "tenu.txt"}));
}

TEST(FichierListeWindows, SaveKeepsAFileWithASecondNameOneFile) {
  TArbre t;
  const std::string chemin = t.Fichier("l.txt", "ancien contenu\r\n");
  // Makes a hard link, a second name for the same file. Without it the rest would prove nothing,
  // hence ASSERT.
  ASSERT_TRUE(::CreateHardLinkA((t / "autre.txt").c_str(), chemin.c_str(), nullptr));
  // Saves through one name and reads through the other: a save that swapped in a new file would
  // leave the old text under "l.txt". The new text is 6 bytes against 16, so a missing truncation
  // would show as well.
  SauveListe(ListeDe({"neuf"}), t / "autre.txt");
  EXPECT_EQ(LitFichier(chemin), "neuf\r\n") << "both names still name one file";
  EXPECT_EQ(LitFichier(t / "autre.txt"), "neuf\r\n");
  EXPECT_THAT(t.Noms(), ElementsAreArray({"autre.txt", "l.txt"}));
}

TEST(FichierListeWindows, SaveToADeviceWritesInPlace) {
  // NUL is a device and not a file in a folder, so it cannot be replaced by another file; the save
  // must still end without an error.
  EXPECT_EQ(MessageDe([] { SauveListe(ListeDe({"a"}), "NUL"); }), "<no error>");
}

TEST(FichierListeWindows, LoadSharesWithReadersOnly) {
  TArbre t;
  // The three kinds of line end, LF, CR and CR LF, each close a line; Text then gives all of them
  // as CR LF.
  const std::string chemin = t.Fichier("l.txt", "a\nb\rc\r\n");
  const std::string dossier = t.Dossier("d.txt");
  {
    // The inner block closes this reader before `redacteur` opens: it does not share writing, so
    // the open for writing would fail while it lives.
    TDetenteur lecteur(chemin, GENERIC_READ, FILE_SHARE_READ);
    TListeApi liste;
    ChargeListe(liste, chemin);
    EXPECT_EQ(liste.Text(), "a\r\nb\r\nc\r\n");
  }
  TDetenteur redacteur(chemin, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
  const std::string chemins[] = {chemin, dossier, t / "absent.txt"};
  for (const std::string& c : chemins) {
    // Starts from a list that already has an entry, to show that a failed load leaves the old
    // content in place.
    TListeApi liste = ListeDe({"reste"});
    EXPECT_EQ(MessageDe([&] { ChargeListe(liste, c); }), "Impossible d'ouvrir le fichier " + c);
    EXPECT_EQ(liste.Text(), "reste\r\n");
  }
}

// --- The tool's standard streams carry bytes ---

// Runs vorsil.exe (beside this program) with `arguments`, standard input
// from `entree` and standard output to `sortie`; returns its exit code.
DWORD LanceOutil(const std::string& arguments, const std::string& entree,
                 const std::string& sortie) {
  char moi[MAX_PATH];
  const DWORD n = ::GetModuleFileNameA(nullptr, moi, MAX_PATH);
  std::string exe(moi, n);
  // PartieDossier keeps the final "\", so the tool's name can be appended directly.
  exe = std::string(PartieDossier(exe)) + "vorsil.exe";
  // The TRUE makes the two file handles inheritable. The child gets them only because
  // CreateProcessA is also told to inherit; both settings are needed.
  SECURITY_ATTRIBUTES heritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE in = ::CreateFileA(entree.c_str(), GENERIC_READ, FILE_SHARE_READ, &heritable,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // CREATE_ALWAYS empties the output of an earlier run, so a test may use the same file for
  // several runs.
  const HANDLE out = ::CreateFileA(sortie.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &heritable,
                                   CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = in;
  si.hStdOutput = out;
  si.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION pi{};
  // The quotes keep a path with spaces in one argument. CreateProcessA takes a writable buffer for
  // the command line, hence the local string.
  std::string ligne = "\"" + exe + "\" " + arguments;
  // Returned as it is when the tool cannot be started; the tests expect 0 or 2, so they then fail.
  // Once started, the tool is waited for before its code is read, and both files are closed before
  // the caller looks at the output.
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
  // The last line ends with a bare LF, yet the harvest must write CR LF after both entries, with
  // no CR doubled by a text-mode stream.
  t.Fichier("src\\a.pas",
            "implementation\r\nfunction MoveFileA; external 'k';\r\n"
            "procedure Beep; external;\n");
  // An empty file serves as standard input, since the harvest takes its text from the folder.
  const std::string entree = t.Fichier("vide");
  EXPECT_EQ(LanceOutil("harvest \"" + (t / "src") + "\"", entree, t / "sortie"), 0u);
  const std::string attendu =
      "Unit a.pas; function MoveFileA; external 'k';\r\nUnit a.pas; procedure Beep; external;\r\n";
  EXPECT_EQ(LitFichier(t / "sortie"), attendu);
  EXPECT_EQ(LanceOutil("harvest \"" + (t / "src") + "\" -o \"" + (t / "l.txt") + "\"", entree,
                       t / "sortie"),
            0u);
  EXPECT_EQ(LitFichier(t / "l.txt"), attendu);
}

TEST(OutilWindows, HarvestOfAMissingFolderWritesNothing) {
  TArbre t;
  const std::string entree = t.Fichier("vide");
  EXPECT_EQ(LanceOutil("harvest \"" + (t / "absent") + "\" -o \"" + (t / "l.txt") + "\"", entree,
                       t / "sortie"),
            2u);
  // The output file must not even be created when the folder is missing.
  EXPECT_EQ(::GetFileAttributesA((t / "l.txt").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(LanceOutil("harvest \"" + (t / "absent") + "\" -o -", entree, t / "sortie"), 2u);
  // LanceOutil creates this file itself, so "" means that the tool wrote nothing to it.
  EXPECT_EQ(LitFichier(t / "sortie"), "");
}

TEST(OutilWindows, SearchReadsStandardInputAsBytes) {
  TArbre t;
  // The 0x1A sits in the first line: a text-mode input would take it as the end of the file and
  // lose the MoveFileW line. The search ignores case, and its results end with a bare LF although
  // the input has CR LF.
  const std::string entree = t.Fichier("liste",
                                       "Unit a.pas; function MoveFileA\x1a;\r\nUnit b.pas; Beep\r\n"
                                       "Unit c.pas; function MoveFileW;\r\n");
  EXPECT_EQ(LanceOutil("search movefile -", entree, t / "sortie"), 0u);
  EXPECT_EQ(LitFichier(t / "sortie"),
            "Unit a.pas; function MoveFileA\x1a;\nUnit c.pas; function MoveFileW;\n");
}

}  // namespace
}  // namespace vorsil
