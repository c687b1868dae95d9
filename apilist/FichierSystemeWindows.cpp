#include <windows.h>

#include <string>

#include "EListeErreur.h"
#include "FichierSysteme.h"
#include "Messages.h"

namespace vorsil::systeme {

namespace {

// The most that one ReadFile or WriteFile is asked for.
constexpr DWORD kMorceauMax = 1u << 30;

// Closes a handle on every way out.
class Poignee {
 public:
  explicit Poignee(HANDLE h) : h_(h) {}
  ~Poignee() {
    if (Valide()) ::CloseHandle(h_);
  }
  Poignee(const Poignee&) = delete;
  Poignee& operator=(const Poignee&) = delete;
  HANDLE get() const { return h_; }
  bool Valide() const { return h_ != INVALID_HANDLE_VALUE; }
  // Closes now and reports whether the close succeeded.
  bool Ferme() {
    const HANDLE h = h_;
    h_ = INVALID_HANDLE_VALUE;
    return ::CloseHandle(h) != 0;
  }

 private:
  HANDLE h_;
};

[[noreturn]] void EchecOuverture(const std::string& chemin) {
  throw EListeErreur(messages::kImpossibleOuvrir, chemin);
}

[[noreturn]] void EchecCreation(const std::string& chemin) {
  throw EListeErreur(messages::kImpossibleCreer, chemin);
}

[[noreturn]] void EchecEcriture() {
  throw EListeErreur(std::string(messages::kEnregistrementFlux));
}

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

// Reads until the end; the size, when known, is a hint only.
std::string LitHandle(HANDLE h) {
  LARGE_INTEGER taille{};
  const bool tailleConnue = ::GetFileType(h) == FILE_TYPE_DISK && ::GetFileSizeEx(h, &taille);
  // One byte more than the size, so that the end is seen without growing.
  std::string texte(tailleConnue ? static_cast<std::size_t>(taille.QuadPart) + 1 : 1u << 16, '\0');
  std::size_t longueur = 0;
  for (;;) {
    if (longueur == texte.size()) texte.resize(texte.size() * 2);
    const std::size_t reste = texte.size() - longueur;
    DWORD lus = 0;
    if (!::ReadFile(h, texte.data() + longueur,
                    reste < kMorceauMax ? static_cast<DWORD>(reste) : kMorceauMax, &lus, nullptr)) {
      if (::GetLastError() == ERROR_BROKEN_PIPE) break;
      throw EListeErreur(std::string(messages::kLectureFlux));
    }
    if (lus == 0) break;
    longueur += lus;
  }
  texte.resize(longueur);
  return texte;
}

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

// Writes into a new temporary file beside `chemin`, then moves it over
// `chemin`. `attributs` are given to the new file (0: the system's).
void EcritParRenommage(std::string_view texte, const std::string& chemin, DWORD attributs) {
  std::string temporaire;
  Poignee h(CreeTemporaire(chemin, temporaire));
  if (!h.Valide()) EchecCreation(chemin);
  if (!EcritToutHandle(h.get(), texte) || !::FlushFileBuffers(h.get()) || !h.Ferme()) {
    ::DeleteFileA(temporaire.c_str());
    EchecEcriture();
  }
  if (attributs != 0) ::SetFileAttributesA(temporaire.c_str(), attributs);
  if (!::MoveFileExA(temporaire.c_str(), chemin.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    ::DeleteFileA(temporaire.c_str());
    EchecCreation(chemin);
  }
}

// A device or pipe that already exists: written where it is.
void EcritEnPlace(std::string_view texte, Poignee& h) {
  if (!EcritToutHandle(h.get(), texte) || !h.Ferme()) EchecEcriture();
}

}  // namespace

std::string LitTout(const std::string& chemin) {
  Poignee h(::CreateFileA(chemin.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!h.Valide()) EchecOuverture(chemin);
  return LitHandle(h.get());
}

void EcritRemplace(std::string_view texte, const std::string& chemin) {
  // Opened for writing and for this program alone, unchanged: this fails
  // when the file is read-only, a folder, or held by another program.
  Poignee existant(::CreateFileA(chemin.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!existant.Valide()) {
    if (::GetLastError() != ERROR_FILE_NOT_FOUND) EchecCreation(chemin);
    EcritParRenommage(texte, chemin, 0);
    return;
  }
  if (::GetFileType(existant.get()) != FILE_TYPE_DISK) {
    EcritEnPlace(texte, existant);
    return;
  }
  existant.Ferme();
  const DWORD attributs = ::GetFileAttributesA(chemin.c_str());
  if (attributs == INVALID_FILE_ATTRIBUTES) EchecCreation(chemin);
  // Checked here too: a system that lets an administrator write anything
  // would otherwise replace a read-only file.
  if ((attributs & FILE_ATTRIBUTE_READONLY) != 0) EchecCreation(chemin);
  EcritParRenommage(texte, chemin, attributs);
}

}  // namespace vorsil::systeme
