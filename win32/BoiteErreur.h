#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "IBoiteErreur.h"

// The standard error box and the one boundary every window procedure runs
// behind.
namespace vorsil::win32 {

// The application title: the executable's file name without its extension
// ("VorsilProject"); the caption of every error box.
const std::wstring& TitreApplication();

// The box the boundary shows: MessageBox over `proprietaire` with the
// application title, `message` (Windows-1252 bytes) as its text, the error
// icon and one OK button; returns once it is dismissed. Tests may replace it.
using TBoiteErreur = std::function<void(HWND proprietaire, std::string_view message)>;
TBoiteErreur& BoiteErreur();
void AfficheBoiteErreur(HWND proprietaire, std::string_view message);

// The error box the commands use: BoiteErreur() over the top window of
// the owner (MessageBox with the application title, the error icon, OK).
class TBoiteErreurWin32 : public vorsil::IBoiteErreur {
 public:
  void SetProprietaire(HWND proprietaire) { proprietaire_ = proprietaire; }
  void Montre(std::string_view message) override;

 private:
  HWND proprietaire_ = nullptr;
};

// The commands' boundary (vorsil::ExecuteCommande) for a window
// procedure: runs `action`; whatever it throws ends it there and is shown
// in BoiteErreur() over the top window of `fenetre`. Returns whether
// `action` ran to its end. Nothing escapes, so no exception crosses
// DispatchMessage.
bool LimiteErreurs(HWND fenetre, const std::function<void()>& action) noexcept;

}  // namespace vorsil::win32
