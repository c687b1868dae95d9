/*
 * Shows errors in a message box titled with the program's name, and runs actions so that their
 * failures end in such a box. The box is called through the reference BoiteErreur returns, so
 * assigning to it replaces the display for later errors raised through TBoiteErreurWin32.
 */
#include "win32/BoiteErreur.h"

#include <string>

#include "ExecuteCommande.h"
#include "Texte.h"

namespace vorsil::win32 {

const std::wstring& TitreApplication() {
  static const std::wstring titre = [] {
    wchar_t chemin[MAX_PATH] = {};
    const DWORD n = ::GetModuleFileNameW(nullptr, chemin, MAX_PATH);
    std::wstring nom(chemin, n);
    // Without a separator, npos + 1 wraps to 0 and the whole name is kept; "C:\Outils\Vorsil.exe"
    // ends up as "Vorsil".
    nom = nom.substr(nom.find_last_of(L"\\/:") + 1);
    const std::size_t point = nom.find_last_of(L'.');
    return point == std::wstring::npos ? nom : nom.substr(0, point);
  }();
  return titre;
}

TBoiteErreur& BoiteErreur() {
  static TBoiteErreur boite = AfficheBoiteErreur;
  return boite;
}

void AfficheBoiteErreur(HWND proprietaire, std::string_view message) {
  ::MessageBoxW(proprietaire, VersUtf16(message).c_str(), TitreApplication().c_str(),
                MB_OK | MB_ICONERROR);
}

void TBoiteErreurWin32::Montre(std::string_view message) {
  // The box is owned by the top-level window, even when the owner set is a child control.
  HWND haut = proprietaire_ != nullptr ? ::GetAncestor(proprietaire_, GA_ROOT) : nullptr;
  BoiteErreur()(haut, message);
}

// Being noexcept, it terminates the program if an exception gets past ExecuteCommande.
bool LimiteErreurs(HWND fenetre, const std::function<void()>& action) noexcept {
  TBoiteErreurWin32 boite;
  boite.SetProprietaire(fenetre);
  return vorsil::ExecuteCommande(boite, action);
}

}  // namespace vorsil::win32
