#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "EListeErreur.h"
#include "EchecsFichier.h"
#include "FichierSysteme.h"
#include "Messages.h"

namespace vorsil::systeme {

namespace {

// The most that one ReadFile or WriteFile is asked for.
constexpr DWORD kMorceauMax = 1u << 30;

// Closes a handle on every way out.
class TPoignee {
 public:
  explicit TPoignee(HANDLE h) : h_(h) {}
  ~TPoignee() {
    if (Valide()) ::CloseHandle(h_);
  }
  TPoignee(const TPoignee&) = delete;
  TPoignee& operator=(const TPoignee&) = delete;
  HANDLE get() const { return h_; }
  bool Valide() const { return h_ != INVALID_HANDLE_VALUE; }
  // Gives up the handle without closing it.
  void Libere() { h_ = INVALID_HANDLE_VALUE; }
  // Closes now and reports whether the close succeeded.
  bool Ferme() {
    const HANDLE h = h_;
    h_ = INVALID_HANDLE_VALUE;
    return ::CloseHandle(h) != 0;
  }

 private:
  HANDLE h_;
};

bool EcritToutHandle(HANDLE h, std::string_view texte) {
  while (!texte.empty()) {
    const DWORD morceau =
        texte.size() < kMorceauMax ? static_cast<DWORD>(texte.size()) : kMorceauMax;
    DWORD ecrits = 0;
    if (!::WriteFile(h, texte.data(), morceau, &ecrits, nullptr) || ecrits == 0) return false;
    texte.remove_prefix(ecrits);
  }
  return true;
}

// A file or standard input read through a handle; closes the handle
// unless it is standard input's.
class TFluxWindows : public IFluxLu {
 public:
  TFluxWindows(HANDLE h, bool proprietaire, std::optional<std::size_t> taille)
      : h_(h), proprietaire_(proprietaire), taille_(taille) {}
  ~TFluxWindows() override {
    if (proprietaire_) ::CloseHandle(h_);
  }
  TFluxWindows(const TFluxWindows&) = delete;
  TFluxWindows& operator=(const TFluxWindows&) = delete;

  std::size_t Lit(char* tampon, std::size_t taille) override {
    DWORD lus = 0;
    const DWORD demande = taille < kMorceauMax ? static_cast<DWORD>(taille) : kMorceauMax;
    if (!::ReadFile(h_, tampon, demande, &lus, nullptr)) {
      if (::GetLastError() == ERROR_BROKEN_PIPE) return 0;  // the writer has gone: the end
      throw EListeErreur(std::string(messages::kLectureFlux));
    }
    return lus;
  }
  std::optional<std::size_t> Taille() const override { return taille_; }

 private:
  HANDLE h_;
  bool proprietaire_;
  std::optional<std::size_t> taille_;
};

// The folder part of `chemin` with its separator, or "" for the current one.
std::string DossierDe(const std::string& chemin) {
  const std::size_t fin = chemin.find_last_of("\\/:");
  return fin == std::string::npos ? std::string() : chemin.substr(0, fin + 1);
}

// Creates a new temporary file beside `chemin`, held for this program alone;
// `nom` receives its name.
HANDLE CreeTemporaire(const std::string& chemin, std::string& nom) {
  const std::string base = DossierDe(chemin) + "~vorsil-" + std::to_string(::GetCurrentProcessId());
  for (unsigned essai = 0; essai < 100; ++essai) {
    nom = base + "-" + std::to_string(::GetTickCount() + essai) + ".tmp";
    const HANDLE h = ::CreateFileA(nom.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) return h;
  }
  return INVALID_HANDLE_VALUE;
}

// While one lives, a console's Ctrl+C, Ctrl+Break or closing first asks the
// save to stop (Demandee) and waits until the object goes, the temporary
// file removed or the old bytes put back by then, before the event ends the
// program as it would. One at a time in a process (saves do not overlap).
class TInterruptionConsole {
 public:
  TInterruptionConsole() {
    evenement_ = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    demande_.store(false);
    attente_ = evenement_;
    installe_ = evenement_ != nullptr && ::SetConsoleCtrlHandler(SurEvenement, TRUE) != 0;
  }
  // Lets a waiting event go on first: removing the handler waits for it.
  ~TInterruptionConsole() {
    if (evenement_ != nullptr) ::SetEvent(evenement_);
    if (installe_) ::SetConsoleCtrlHandler(SurEvenement, FALSE);
    if (evenement_ != nullptr) ::CloseHandle(evenement_);
  }
  TInterruptionConsole(const TInterruptionConsole&) = delete;
  TInterruptionConsole& operator=(const TInterruptionConsole&) = delete;

  // Whether an event asks the save to stop.
  static bool Demandee() { return demande_.load(); }

 private:
  static BOOL WINAPI SurEvenement(DWORD) {
    demande_.store(true);
    ::WaitForSingleObject(attente_, 10000);
    return FALSE;
  }

  static inline std::atomic<bool> demande_{false};
  static inline HANDLE attente_ = nullptr;
  HANDLE evenement_;
  bool installe_ = false;
};

// Writes `texte` to `h` a megabyte at a time; false when a write fails or
// a console event asks the save to stop.
bool EcritParMorceaux(HANDLE h, std::string_view texte) {
  constexpr std::size_t kMorceau = 1u << 20;
  while (!texte.empty()) {
    if (TInterruptionConsole::Demandee()) return false;
    const std::size_t morceau = std::min(texte.size(), kMorceau);
    if (!EcritToutHandle(h, texte.substr(0, morceau))) return false;
    texte.remove_prefix(morceau);
  }
  return true;
}

// Writes into a new temporary file beside `chemin`, then moves it over
// `chemin`; a console event (TInterruptionConsole) removes it instead. `attributs` are given to the
// new file (0: the system's). False, with nothing changed, when the folder refuses the temporary
// file.
bool EcritParRenommage(std::string_view texte, const std::string& chemin, DWORD attributs) {
  const TInterruptionConsole interruption;
  std::string temporaire;
  TPoignee h(CreeTemporaire(chemin, temporaire));
  if (!h.Valide()) return false;
  if (!EcritParMorceaux(h.get(), texte) || !::FlushFileBuffers(h.get()) || !h.Ferme() ||
      TInterruptionConsole::Demandee()) {
    if (h.Valide()) h.Ferme();
    ::DeleteFileA(temporaire.c_str());
    EchecEcriture();
  }
  if (attributs != 0) ::SetFileAttributesA(temporaire.c_str(), attributs);
  if (!::MoveFileExA(temporaire.c_str(), chemin.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    ::DeleteFileA(temporaire.c_str());
    EchecCreation(chemin);
  }
  return true;
}

// A device or pipe that already exists: written where it is.
void EcritEnPlace(std::string_view texte, TPoignee& h) {
  if (!EcritToutHandle(h.get(), texte) || !h.Ferme()) EchecEcriture();
}

bool PlaceA(HANDLE h, std::int64_t position) {
  LARGE_INTEGER distance{};
  distance.QuadPart = position;
  return ::SetFilePointerEx(h, distance, nullptr, FILE_BEGIN) != 0;
}

std::string NomDe(const std::string& chemin) {
  const std::size_t fin = chemin.find_last_of("\\/:");
  return fin == std::string::npos ? chemin : chemin.substr(fin + 1);
}

// The per-user folder that holds the copies of old files made where the
// file's own folder takes no new file: %LOCALAPPDATA%\vorsil\, made if
// missing; "" when it is not known or cannot be made.
std::string DossierEtat() {
  char base[MAX_PATH];
  const DWORD taille = ::GetEnvironmentVariableA("LOCALAPPDATA", base, MAX_PATH);
  if (taille == 0 || taille >= MAX_PATH) return {};
  const std::string dossier = std::string(base) + "\\vorsil";
  if (!::CreateDirectoryA(dossier.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
    return {};
  }
  return dossier + "\\";
}

// Creates the copy of `chemin`'s old bytes in `dossier` (with its
// separator): the file's own name (cut to leave room) followed by
// ".vorsil-ancien-<process>-<n>"; `nom` receives its name.
HANDLE CreeCopie(const std::string& dossier, const std::string& chemin, std::string& nom) {
  const std::string base = dossier + NomDe(chemin).substr(0, 200) + ".vorsil-ancien-" +
                           std::to_string(::GetCurrentProcessId());
  for (unsigned essai = 0; essai < 100; ++essai) {
    nom = base + "-" + std::to_string(::GetTickCount() + essai);
    const HANDLE h = ::CreateFileA(nom.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                   CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) return h;
  }
  return INVALID_HANDLE_VALUE;
}

// Copies `source` from its start into `copie` and flushes it to the disk;
// `taille` receives the bytes copied. False when a step fails.
bool CopieContenu(HANDLE source, HANDLE copie, std::int64_t& taille) {
  constexpr DWORD kBloc = 1u << 20;
  const auto tampon = std::make_unique_for_overwrite<char[]>(kBloc);
  taille = 0;
  if (!PlaceA(source, 0)) return false;
  for (;;) {
    DWORD lus = 0;
    if (!::ReadFile(source, tampon.get(), kBloc, &lus, nullptr)) return false;
    if (lus == 0) break;
    if (!EcritParMorceaux(copie, std::string_view(tampon.get(), lus))) return false;
    taille += lus;
  }
  return ::FlushFileBuffers(copie) != 0;
}

// Writes `texte` over `cible` from its start, cuts it to that length and
// flushes it; `atteint` receives how far the old bytes may be overwritten.
bool RemplaceContenu(HANDLE cible, std::string_view texte, std::int64_t tailleAncienne,
                     std::int64_t& atteint) {
  atteint = 0;
  if (!PlaceA(cible, 0)) return false;
  // Counted before it is written: a failed write may have put part of it.
  atteint = static_cast<std::int64_t>(texte.size());
  if (!EcritParMorceaux(cible, texte)) return false;
  if (atteint < tailleAncienne) {
    // Cut at the file pointer, the new end; past it, old bytes are lost.
    atteint = tailleAncienne;
    if (!::SetEndOfFile(cible)) return false;
  }
  return ::FlushFileBuffers(cible) != 0;
}

// Puts the old bytes of `copie` back in `cible`: its old length, then the
// first `atteint` bytes, flushed. False when a step fails.
bool RemetAncien(HANDLE cible, HANDLE copie, std::int64_t tailleAncienne, std::int64_t atteint) {
  if (!PlaceA(cible, tailleAncienne) || !::SetEndOfFile(cible)) return false;
  constexpr DWORD kBloc = 1u << 16;
  char tampon[kBloc];
  const std::int64_t fin = std::min(atteint, tailleAncienne);
  if (!PlaceA(cible, 0) || !PlaceA(copie, 0)) return false;
  for (std::int64_t position = 0; position < fin;) {
    const auto demande = static_cast<DWORD>(std::min<std::int64_t>(fin - position, kBloc));
    DWORD lus = 0;
    if (!::ReadFile(copie, tampon, demande, &lus, nullptr) || lus == 0) return false;
    if (!EcritToutHandle(cible, std::string_view(tampon, lus))) return false;
    position += lus;
  }
  return ::FlushFileBuffers(cible) != 0;
}

// Whether the copy could not be made beside the file because the folder
// refuses it or its name would be too long there.
bool SansPlaceACote(DWORD erreur) {
  return erreur == ERROR_ACCESS_DENIED || erreur == ERROR_WRITE_PROTECT ||
         erreur == ERROR_FILENAME_EXCED_RANGE || erreur == ERROR_PATH_NOT_FOUND ||
         erreur == ERROR_INVALID_NAME;
}

// A file on a disk, open for reading and writing as `h`, rewritten where it
// is: its old bytes are first copied beside it (or into DossierEtat() when
// its folder takes no new file), put back if the rewrite fails, and the
// copy is removed once the new bytes are on the disk; a console event
// (TInterruptionConsole) stops it as a failure does. No copy, no rewrite:
// the save then fails with the file untouched. The whole file is locked
// (LockFileEx) from the copy to its removal, on top of the handle's
// sharing, which already keeps every other save out.
void ReecritAvecCopie(std::string_view texte, const std::string& chemin, TPoignee& h) {
  const TInterruptionConsole interruption;
  OVERLAPPED zone{};
  if (!::LockFileEx(h.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                    MAXDWORD, &zone)) {
    throw EListeErreur(messages::kFichierOccupe, chemin);
  }
  std::string nom;
  HANDLE creee = CreeCopie(DossierDe(chemin), chemin, nom);
  if (creee == INVALID_HANDLE_VALUE && SansPlaceACote(::GetLastError())) {
    const std::string etat = DossierEtat();
    if (!etat.empty()) creee = CreeCopie(etat, chemin, nom);
  }
  TPoignee copie(creee);
  if (!copie.Valide()) EchecCreation(chemin);
  std::int64_t taille = 0;
  if (!CopieContenu(h.get(), copie.get(), taille)) {
    copie.Ferme();
    ::DeleteFileA(nom.c_str());
    EchecEcriture();
  }
  std::int64_t atteint = 0;
  if (!RemplaceContenu(h.get(), texte, taille, atteint)) {
    // Put back, the copy goes; not put back, it stays for the user, named.
    if (!RemetAncien(h.get(), copie.get(), taille, atteint)) {
      throw EListeErreur(messages::kCopieGardee, nom);
    }
    copie.Ferme();
    ::DeleteFileA(nom.c_str());
    EchecEcriture();
  }
  h.Ferme();
  copie.Ferme();
  ::DeleteFileA(nom.c_str());
}

// Opens the file at `chemin` for reading and writing, for this program
// alone: this fails when the file is read-only, a folder, or held by
// another program (another save among them: saves of one file exclude
// each other at once, the second one failing).
HANDLE OuvreSeul(const std::string& chemin) {
  return ::CreateFileA(chemin.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

std::unique_ptr<IFluxLu> OuvreListe(const std::string& chemin) {
  TPoignee h(::CreateFileA(chemin.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  // Only a file on a disk: a console, a pipe or a device would wait or
  // never end.
  LARGE_INTEGER taille{};
  if (!h.Valide() || ::GetFileType(h.get()) != FILE_TYPE_DISK ||
      !::GetFileSizeEx(h.get(), &taille)) {
    EchecOuverture(chemin);
  }
  auto flux =
      std::make_unique<TFluxWindows>(h.get(), true, static_cast<std::size_t>(taille.QuadPart));
  h.Libere();
  return flux;
}

std::unique_ptr<IFluxLu> EntreeStandard() {
  return std::make_unique<TFluxWindows>(::GetStdHandle(STD_INPUT_HANDLE), false, std::nullopt);
}

std::string EcritRemplace(std::string_view texte, const std::string& chemin) {
  TPoignee existant(OuvreSeul(chemin));
  if (!existant.Valide()) {
    if (::GetLastError() != ERROR_FILE_NOT_FOUND || !EcritParRenommage(texte, chemin, 0)) {
      EchecCreation(chemin);
    }
    return {};
  }
  if (::GetFileType(existant.get()) != FILE_TYPE_DISK) {
    EcritEnPlace(texte, existant);
    return {};
  }
  // A file with other names is rewritten where it is, to stay one file.
  BY_HANDLE_FILE_INFORMATION infos{};
  if (::GetFileInformationByHandle(existant.get(), &infos) && infos.nNumberOfLinks > 1) {
    ReecritAvecCopie(texte, chemin, existant);
    return {};
  }
  existant.Ferme();
  const DWORD attributs = ::GetFileAttributesA(chemin.c_str());
  if (attributs == INVALID_FILE_ATTRIBUTES) EchecCreation(chemin);
  // Checked here too: a system that lets an administrator write anything
  // would otherwise replace a read-only file.
  if ((attributs & FILE_ATTRIBUTE_READONLY) != 0) EchecCreation(chemin);
  // A folder that takes no new file: the file is rewritten where it is.
  if (EcritParRenommage(texte, chemin, attributs)) return {};
  TPoignee encore(OuvreSeul(chemin));
  if (!encore.Valide()) EchecCreation(chemin);
  ReecritAvecCopie(texte, chemin, encore);
  return {};
}

namespace {

// A save fed in pieces on Windows: they are gathered in memory and saved
// whole by Termine, as EcritRemplace saves a text.
class TEcritureWindows : public IEcritureListe {
 public:
  explicit TEcritureWindows(const std::string& chemin) : chemin_(chemin) {}
  void Ecrit(std::string_view morceau) override {
    if (fini_) EchecEcriture();
    texte_.append(morceau);
  }
  void Termine() override {
    if (fini_) EchecEcriture();
    fini_ = true;
    EcritRemplace(texte_, chemin_);
  }
  std::string CopieInterrompue() const override { return {}; }

 private:
  std::string chemin_;
  std::string texte_;
  bool fini_ = false;
};

}  // namespace

std::unique_ptr<IEcritureListe> OuvreEcriture(const std::string& chemin) {
  return std::make_unique<TEcritureWindows>(chemin);
}

bool EcritSortie(TSortie sortie, std::string_view octets) {
  const HANDLE h =
      ::GetStdHandle(sortie == TSortie::kStandard ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  return h != nullptr && h != INVALID_HANDLE_VALUE && EcritToutHandle(h, octets);
}

std::optional<int> DescripteurNomme(const std::string&) {
  return std::nullopt;
}

bool EcritDescripteur(int fd, std::string_view octets) {
  if (fd != 1 && fd != 2) return false;
  return EcritSortie(fd == 1 ? TSortie::kStandard : TSortie::kErreur, octets);
}

void OuvreDescripteursStandard() {}

}  // namespace vorsil::systeme
