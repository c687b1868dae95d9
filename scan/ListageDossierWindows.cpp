#include "ListageDossierWindows.h"

#include <windows.h>

#include <vector>

#include "CheminWindows.h"
#include "DossierLu.h"

namespace vorsil {

namespace {

// Every entry of folder `dossier`, in the system's order, with its
// attributes; none when the folder cannot be listed.
std::vector<TEntreeDossier> LitEntrees(const std::string& dossier) {
  std::vector<TEntreeDossier> entrees;
  const std::wstring recherche = CheminLarge(dossier, 2) + L"\\*";
  WIN32_FIND_DATAW donnees{};
  const HANDLE h = ::FindFirstFileW(recherche.c_str(), &donnees);
  if (h == INVALID_HANDLE_VALUE) return entrees;
  do {
    entrees.push_back(
        {OctetsAnsi(donnees.cFileName), static_cast<unsigned>(donnees.dwFileAttributes)});
  } while (::FindNextFileW(h, &donnees));
  ::FindClose(h);
  return entrees;
}

}  // namespace

std::unique_ptr<IListage> TSystemeListageWindows::Ouvre(const std::string& dossier,
                                                        const std::string& motif, unsigned masque) {
  return TDossierLu(std::nullopt, LitEntrees(dossier)).Ouvre(motif, masque);
}

// Opens the folder itself (a folder link or junction leads to its target)
// and reads its volume serial number and file index.
std::optional<TIdentiteDossier> TSystemeListageWindows::Identite(const std::string& dossier) {
  std::string chemin = dossier;
  if (chemin.empty() || chemin.back() == ':') chemin += '\\';
  HANDLE h = ::CreateFileW(CheminLarge(chemin).c_str(), 0,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool lu = ::GetFileInformationByHandle(h, &info) != 0;
  ::CloseHandle(h);
  if (!lu || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return std::nullopt;
  return TIdentiteDossier{
      info.dwVolumeSerialNumber,
      (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

std::unique_ptr<IDossierLu> TSystemeListageWindows::LitDossier(const std::string& dossier) {
  const std::optional<TIdentiteDossier> identite = Identite(dossier);
  return std::make_unique<TDossierLu>(identite, LitEntrees(dossier));
}

}  // namespace vorsil
