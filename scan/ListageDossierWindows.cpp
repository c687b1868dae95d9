#include "ListageDossierWindows.h"

#include <windows.h>

#include <vector>

#include "CheminWindows.h"
#include "DossierLu.h"
#include "EListageEchoue.h"

namespace vorsil {

namespace {

// Throws, naming `dossier`, when the call that just failed with `erreur`
// lacked handles or memory; any other failure is left to the caller.
void EchoueSiManque(const std::string& dossier, DWORD erreur) {
  if (erreur == ERROR_TOO_MANY_OPEN_FILES)
    throw EListageEchoue(dossier, EInOutError::kTropDeFichiersOuverts);
  if (erreur == ERROR_NOT_ENOUGH_MEMORY || erreur == ERROR_OUTOFMEMORY)
    throw EListageEchoue(dossier, EInOutError::kMemoireInsuffisante);
}

// Every entry of folder `dossier`, in the system's order, with its
// attributes; none when the folder cannot be listed (missing, refused),
// EListageEchoue when handles or memory ran short.
std::vector<TEntreeDossier> LitEntrees(const std::string& dossier) {
  std::vector<TEntreeDossier> entrees;
  const std::wstring recherche = CheminLarge(dossier, 2) + L"\\*";
  WIN32_FIND_DATAW donnees{};
  const HANDLE h = ::FindFirstFileW(recherche.c_str(), &donnees);
  if (h == INVALID_HANDLE_VALUE) {
    EchoueSiManque(dossier, ::GetLastError());
    return entrees;
  }
  bool suivante = true;
  while (suivante) {
    entrees.push_back(
        {OctetsAnsi(donnees.cFileName), static_cast<unsigned>(donnees.dwFileAttributes)});
    suivante = ::FindNextFileW(h, &donnees) != 0;
  }
  const DWORD erreur = ::GetLastError();  // ERROR_NO_MORE_FILES at the end
  ::FindClose(h);
  EchoueSiManque(dossier, erreur);
  return entrees;
}

// The identity of `dossier` from the folder opened itself, and the
// system's error when it could not be opened.
std::optional<TIdentiteDossier> IdentiteOuverte(const std::string& dossier, DWORD& erreur) {
  std::string chemin = dossier;
  if (chemin.empty() || chemin.back() == ':') chemin += '\\';
  HANDLE h = ::CreateFileW(CheminLarge(chemin).c_str(), 0,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    erreur = ::GetLastError();
    return std::nullopt;
  }
  erreur = ERROR_SUCCESS;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool lu = ::GetFileInformationByHandle(h, &info) != 0;
  ::CloseHandle(h);
  if (!lu || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return std::nullopt;
  return TIdentiteDossier{
      info.dwVolumeSerialNumber,
      (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

}  // namespace

std::unique_ptr<IListage> TSystemeListageWindows::Ouvre(const std::string& dossier,
                                                        const std::string& motif, unsigned masque) {
  return TDossierLu(std::nullopt, LitEntrees(dossier)).Ouvre(motif, masque);
}

// Opens the folder itself (a folder link or junction leads to its target)
// and reads its volume serial number and file index.
std::optional<TIdentiteDossier> TSystemeListageWindows::Identite(const std::string& dossier) {
  DWORD erreur = ERROR_SUCCESS;
  return IdentiteOuverte(dossier, erreur);
}

std::unique_ptr<IDossierLu> TSystemeListageWindows::LitDossier(const std::string& dossier) {
  DWORD erreur = ERROR_SUCCESS;
  const std::optional<TIdentiteDossier> identite = IdentiteOuverte(dossier, erreur);
  EchoueSiManque(dossier, erreur);
  return std::make_unique<TDossierLu>(identite, LitEntrees(dossier));
}

}  // namespace vorsil
