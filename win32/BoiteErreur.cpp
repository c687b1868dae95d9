#include "BoiteErreur.h"

#include <exception>
#include <new>
#include <string>

#include "Messages.h"
#include "Texte.h"

namespace vorsil::win32 {

const std::wstring& TitreApplication() {
  static const std::wstring titre = [] {
    wchar_t chemin[MAX_PATH] = {};
    const DWORD n = ::GetModuleFileNameW(nullptr, chemin, MAX_PATH);
    std::wstring nom(chemin, n);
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

namespace {

void Montre(HWND fenetre, std::string_view message) noexcept {
  try {
    HWND haut = fenetre != nullptr ? ::GetAncestor(fenetre, GA_ROOT) : nullptr;
    BoiteErreur()(haut, message.empty() ? messages::kErreurInattendue : message);
  } catch (...) {
    // No memory left even for the box: the command has ended all the same.
  }
}

}  // namespace

bool LimiteErreurs(HWND fenetre, const std::function<void()>& action) noexcept {
  try {
    action();
    return true;
  } catch (const std::bad_alloc&) {
    Montre(fenetre, messages::kMemoireInsuffisante);
  } catch (const std::exception& erreur) {
    Montre(fenetre, erreur.what());
  } catch (...) {
    Montre(fenetre, messages::kErreurInattendue);
  }
  return false;
}

}  // namespace vorsil::win32
