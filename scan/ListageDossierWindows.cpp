#include "ListageDossierWindows.h"

#include <windows.h>

namespace vorsil {

namespace {

// One open FindFirstFileA search. The entry FindFirstFileA returned waits in
// `donnees_` until the first Suivant.
class TListageWindows : public IListage {
 public:
  TListageWindows(const std::string& recherche, unsigned masque) : masque_(masque) {
    recherche_ = ::FindFirstFileA(recherche.c_str(), &donnees_);
    enAttente_ = recherche_ != INVALID_HANDLE_VALUE;
  }
  ~TListageWindows() override {
    if (recherche_ != INVALID_HANDLE_VALUE) ::FindClose(recherche_);
  }
  TListageWindows(const TListageWindows&) = delete;
  TListageWindows& operator=(const TListageWindows&) = delete;

  bool Suivant(TEntreeDossier& entree) override {
    while (Avance()) {
      const unsigned attributs = static_cast<unsigned>(donnees_.dwFileAttributes);
      if (!PasseMasque(attributs, masque_)) continue;
      entree.Nom = donnees_.cFileName;
      entree.Attributs = attributs;
      return true;
    }
    return false;
  }

 private:
  // Brings the next entry of the system into `donnees_`; false at the end,
  // after which the search is closed at once.
  bool Avance() {
    if (recherche_ == INVALID_HANDLE_VALUE) return false;
    if (enAttente_) {
      enAttente_ = false;
      return true;
    }
    if (::FindNextFileA(recherche_, &donnees_)) return true;
    ::FindClose(recherche_);
    recherche_ = INVALID_HANDLE_VALUE;
    return false;
  }

  HANDLE recherche_ = INVALID_HANDLE_VALUE;
  WIN32_FIND_DATAA donnees_{};
  bool enAttente_ = false;
  unsigned masque_;
};

// A listing that delivers nothing.
class TListageVide : public IListage {
 public:
  bool Suivant(TEntreeDossier&) override { return false; }
};

}  // namespace

std::unique_ptr<IListage> TSystemeListageWindows::Ouvre(const std::string& dossier,
                                                        const std::string& motif, unsigned masque) {
  // "dossier\" alone would list nothing or, on some systems, the folder
  // itself: an empty pattern matches no name.
  if (motif.empty()) return std::make_unique<TListageVide>();
  return std::make_unique<TListageWindows>(dossier + "\\" + motif, masque);
}

// Opens the folder itself (a folder link or junction leads to its target)
// and reads its volume serial number and file index.
std::optional<TIdentiteDossier> TSystemeListageWindows::Identite(const std::string& dossier) {
  std::string chemin = dossier;
  if (chemin.empty() || chemin.back() == ':') chemin += '\\';
  HANDLE h =
      ::CreateFileA(chemin.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool lu = ::GetFileInformationByHandle(h, &info) != 0;
  ::CloseHandle(h);
  if (!lu || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return std::nullopt;
  return TIdentiteDossier{
      info.dwVolumeSerialNumber,
      (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

}  // namespace vorsil
