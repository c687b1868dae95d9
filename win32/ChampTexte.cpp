/*
 * Keeps an EDIT control to characters the Windows-1252 table can hold. Typed characters and pasted
 * text are both sent to bytes and back before the control gets them, so they show as Text will
 * return them.
 */
#include "ChampTexte.h"

#include "Texte.h"

namespace vorsil::win32 {

void TChampTexte::CreeChamp(TCreation creation) {
  creation.classe = L"EDIT";
  creation.style |= WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
  creation.styleEtendu |= WS_EX_CLIENTEDGE;
  Cree(creation);
}

std::string TChampTexte::Text() const {
  const int n = ::GetWindowTextLengthW(Hwnd());
  // One more than the length, for the ending null that GetWindowTextW writes; the resize then
  // drops it.
  std::wstring texte(static_cast<std::size_t>(n) + 1, L'\0');
  const int lus = ::GetWindowTextW(Hwnd(), texte.data(), n + 1);
  texte.resize(static_cast<std::size_t>(lus));
  return VersOctets(texte);
}

LRESULT TChampTexte::ProcedureFenetre(UINT message, WPARAM w, LPARAM l) {
  // Control codes below 0x20, such as Backspace, skip the conversion.
  if (message == WM_CHAR && w >= 0x20) {
    const wchar_t c = static_cast<wchar_t>(w);
    if (c >= 0xDC00 && c < 0xE000) return 0;  // second half of a pair: one "?" was typed
    const std::wstring vu = VersUtf16(VersOctets(std::wstring(1, c)));
    return Defaut(message, vu[0], l);
  }
  if (message == WM_PASTE) return Colle();
  return TWnd::ProcedureFenetre(message, w, l);
}

// Pastes the clipboard's text, made of the table's characters, as one line.
LRESULT TChampTexte::Colle() {
  if (!::OpenClipboard(Hwnd())) return 0;
  std::wstring texte;
  if (HANDLE donnees = ::GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* p = static_cast<const wchar_t*>(::GlobalLock(donnees))) {
      // Copied while the memory is locked, as the pointer must not be used once the clipboard is
      // closed.
      texte = p;
      ::GlobalUnlock(donnees);
    }
  }
  ::CloseClipboard();
  const std::size_t fin = texte.find_first_of(L"\r\n");
  if (fin != std::wstring::npos) texte.resize(fin);
  texte = VersUtf16(VersOctets(texte));
  ::SendMessageW(Hwnd(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(texte.c_str()));
  return 0;
}

}  // namespace vorsil::win32
