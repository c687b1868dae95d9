#include "CoquilleWin32.h"

#include <cstring>

#include "Pompe.h"
#include "Texte.h"

namespace vorsil::win32 {

void TPompeWin32::Pompe() {
  PompeEvenements(dialogue_);
}

bool TPressePapiersWin32::Ouvre() const {
  for (int essai = 0; essai < 5; ++essai) {
    if (::OpenClipboard(proprietaire_)) return true;
    ::Sleep(10);
  }
  return false;
}

void TPressePapiersWin32::Ecrit(std::string_view texte) {
  const std::wstring large = VersUtf16(texte);
  HGLOBAL memoire = ::GlobalAlloc(GMEM_MOVEABLE, (large.size() + 1) * sizeof(wchar_t));
  if (memoire == nullptr) return;
  void* bloc = ::GlobalLock(memoire);
  std::memcpy(bloc, large.c_str(), (large.size() + 1) * sizeof(wchar_t));
  ::GlobalUnlock(memoire);
  if (!Ouvre()) {
    ::GlobalFree(memoire);
    return;
  }
  ::EmptyClipboard();
  if (::SetClipboardData(CF_UNICODETEXT, memoire) == nullptr) ::GlobalFree(memoire);
  ::CloseClipboard();
}

std::string TPressePapiersWin32::Lit() {
  if (!Ouvre()) return {};
  std::string octets;
  if (HANDLE donnees = ::GetClipboardData(CF_UNICODETEXT); donnees != nullptr) {
    if (const auto* texte = static_cast<const wchar_t*>(::GlobalLock(donnees))) {
      const std::size_t unites = ::GlobalSize(donnees) / sizeof(wchar_t);
      octets = VersOctets(std::wstring_view(texte, ::wcsnlen(texte, unites)));
      ::GlobalUnlock(donnees);
    }
  }
  ::CloseClipboard();
  return octets;
}

}  // namespace vorsil::win32
