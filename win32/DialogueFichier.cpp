/*
 * Fills the system's dialog structure from the component's stored settings, runs the open or save
 * dialog, and writes the choice back only on confirmation, so a cancelled dialog leaves the
 * settings unchanged.
 */
#include "DialogueFichier.h"

#include <cderr.h>

#include <vector>

#include "Texte.h"

namespace vorsil::win32 {

namespace {

// The filter string as the system takes it: each "|" a NUL, two at the end.
std::wstring FiltreSysteme(const std::string& filtre) {
  std::wstring texte = VersUtf16(filtre);
  for (wchar_t& c : texte) {
    if (c == L'|') c = L'\0';
  }
  // "A|*.a" becomes A, NUL, *.a, NUL, NUL: the double NUL marks the end of the list.
  texte.push_back(L'\0');
  texte.push_back(L'\0');
  return texte;
}

constexpr DWORD kTailleChemin = 32768;

}  // namespace

bool TDialogueFichier::Montre(OPENFILENAMEW& ofn) const {
  return genre_ == TGenre::Ouverture ? ::GetOpenFileNameW(&ofn) != 0
                                     : ::GetSaveFileNameW(&ofn) != 0;
}

bool TDialogueFichier::Execute(HWND proprietaire) {
  // The structure keeps bare pointers into these locals, which must therefore live until the last
  // dialog call returns.
  const std::wstring filtre = FiltreSysteme(Filter);
  const std::wstring extension = VersUtf16(DefaultExt);
  std::vector<wchar_t> chemin(kTailleChemin, L'\0');
  // copy adds no terminator; stopping one short keeps the buffer's final zero.
  FileName.copy(chemin.data(), kTailleChemin - 1);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = proprietaire;
  ofn.lpstrFilter = filtre.c_str();
  ofn.nFilterIndex = static_cast<DWORD>(FilterIndex);
  ofn.lpstrFile = chemin.data();
  ofn.nMaxFile = kTailleChemin;
  ofn.lpstrInitialDir = InitialDir.empty() ? nullptr : InitialDir.c_str();
  ofn.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
  bool confirme = Montre(ofn);
  // Cancelling also returns false, but with no extended error, so only a refused name opens the
  // dialog again.
  if (!confirme && ::CommDlgExtendedError() == FNERR_INVALIDFILENAME) {
    chemin.assign(kTailleChemin, L'\0');  // a remembered name the system refuses
    confirme = Montre(ofn);
  }
  if (!confirme) return false;
  FileName = chemin.data();
  FilterIndex = static_cast<int>(ofn.nFilterIndex);
  return true;
}

}  // namespace vorsil::win32
