#include "CoquilleWin32.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "Cp1252.h"
#include "Pompe.h"
#include "Texte.h"

namespace vorsil::win32 {

TPompeWin32::TPompeWin32(THorloge horloge)
    : TPompeCadencee([this] { VideFileMessages(dialogue_); }, [] {}, std::move(horloge)) {}

bool TPressePapiersWin32::Ouvre() const {
  for (int essai = 0; essai < 5; ++essai) {
    if (::OpenClipboard(proprietaire_)) return true;
    ::Sleep(10);
  }
  return false;
}

// The text is converted straight into the block handed to the system:
// no second copy of it, two bytes a character, is made on the way.
void TPressePapiersWin32::Ecrit(std::string_view texte) {
  if (texte.size() >= SIZE_MAX / sizeof(wchar_t)) return;  // more than the block can count
  HGLOBAL memoire = ::GlobalAlloc(GMEM_MOVEABLE, (texte.size() + 1) * sizeof(wchar_t));
  if (memoire == nullptr) return;
  auto* bloc = static_cast<wchar_t*>(::GlobalLock(memoire));
  if (bloc == nullptr) {
    ::GlobalFree(memoire);
    return;
  }
  *cp1252::EcritUtf16(texte, bloc) = L'\0';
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
