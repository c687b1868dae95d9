// windows.h comes first: the other system headers need it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include "Pompe.h"
#include "win32/BoiteErreur.h"
#include "win32/VorsilUnit1.h"
#include "win32/VorsilUnitAide.h"

namespace {

// The mutex held while the window runs, by which the installer and the
// uninstaller of the same width know that it runs and ask for it to be
// closed first (packaging/vorsil.nsi names it too).
const wchar_t* NomVerrou() {
  return sizeof(void*) == 8 ? L"Local\\VorsilProject 64 bits" : L"Local\\VorsilProject 32 bits";
}

}  // namespace

// Start: the common controls, then the main window, then the help window
// (hidden); the main window is shown and the message loop runs until it
// is closed. The mutex of NomVerrou is held the whole time.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int commandeAffichage) {
  const HANDLE verrou = ::CreateMutexW(nullptr, FALSE, NomVerrou());
  INITCOMMONCONTROLSEX controles{sizeof(controles), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
  ::InitCommonControlsEx(&controles);
  vorsil::win32::TFormAide FormAide;
  vorsil::win32::TForm1 Form1(FormAide);
  int resultat = 1;
  vorsil::win32::LimiteErreurs(nullptr, [&] {
    Form1.CreeFenetre();
    FormAide.CreeFenetre();
    FormAide.Retour = Form1.Hwnd();
    Form1.Montre(commandeAffichage);
    resultat = vorsil::win32::BoucleMessages(Form1.Hwnd());
  });
  if (FormAide.Hwnd() != nullptr) ::DestroyWindow(FormAide.Hwnd());
  if (verrou != nullptr) ::CloseHandle(verrou);
  return resultat;
}
