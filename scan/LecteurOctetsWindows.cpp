/*
 * Opens a source file with CreateFileW and serves its bytes through ReadFile. Ouvre decides from
 * the handle's type whether the reader delivers data or reads as empty, and that reader then owns
 * the handle until Ferme or its destructor closes it. Failed opens, reads and explicit closes go
 * through EchecSysteme, which throws the system's code.
 */
#include "LecteurOctetsWindows.h"

#include <windows.h>

#include "CheminWindows.h"
#include "EInOutError.h"

namespace vorsil {

namespace {

// The most that one ReadFile is asked for.
constexpr std::size_t kLectureMax = 1u << 30;

// ERROR_OUTOFMEMORY reads as ERROR_NOT_ENOUGH_MEMORY, the table's 8.
[[noreturn]] void EchecSysteme() {
  // Taken first, because a later system call may overwrite the thread's last error.
  const DWORD erreur = ::GetLastError();
  throw EInOutError(erreur == ERROR_OUTOFMEMORY ? EInOutError::kMemoireInsuffisante
                                                : static_cast<int>(erreur));
}

class TFichierWindows : public IFichierLu {
 public:
  TFichierWindows(HANDLE fichier, bool vide) : fichier_(fichier), vide_(vide) {}
  ~TFichierWindows() override {
    if (fichier_ != INVALID_HANDLE_VALUE) ::CloseHandle(fichier_);
  }
  TFichierWindows(const TFichierWindows&) = delete;
  TFichierWindows& operator=(const TFichierWindows&) = delete;

  std::size_t Lit(char* tampon, std::size_t taille) override {
    if (vide_) return 0;
    DWORD lus = 0;
    // ReadFile counts in a 32-bit DWORD, so the size is capped before the cast; a 5 GiB request
    // reads at most 1 GiB.
    const auto demande = static_cast<DWORD>(taille < kLectureMax ? taille : kLectureMax);
    if (!::ReadFile(fichier_, tampon, demande, &lus, nullptr)) EchecSysteme();
    return lus;
  }

  void Ferme() override {
    const HANDLE fichier = fichier_;
    // Cleared before the close, so the destructor does not close the handle again if EchecSysteme
    // throws.
    fichier_ = INVALID_HANDLE_VALUE;
    if (!::CloseHandle(fichier)) EchecSysteme();
  }

 private:
  HANDLE fichier_;
  bool vide_;
};

}  // namespace

std::unique_ptr<IFichierLu> TOuvreurFichiersWindows::Ouvre(const std::string& chemin) {
  const HANDLE fichier =
      ::CreateFileW(CheminLarge(chemin).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (fichier == INVALID_HANDLE_VALUE) EchecSysteme();
  // A console, a serial port or a pipe would wait for input or never end.
  const bool vide = ::GetFileType(fichier) != FILE_TYPE_DISK;
  return std::make_unique<TFichierWindows>(fichier, vide);
}

}  // namespace vorsil
