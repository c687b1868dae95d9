#include "ChampTexte.h"

#include "Texte.h"
#include "win32/ChampAccessible.h"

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
  if (message == WM_CHAR && w >= 0x20) {
    const wchar_t c = static_cast<wchar_t>(w);
    if (c >= 0xDC00 && c < 0xE000) return 0;  // second half of a pair: one "?" was typed
    const std::wstring vu = VersUtf16(VersOctets(std::wstring(1, c)));
    return Defaut(message, vu[0], l);
  }
  if (message == WM_PASTE) return Colle();
  if (message == WM_NCCALCSIZE) return CalculeCadre(w, l);
  if (message == WM_NCPAINT) return PeintCadre(w, l);
  if (message == WM_GETOBJECT) return Objet(w, l);
  if (message == WM_SETFONT) {
    const LRESULT r = TWnd::ProcedureFenetre(message, w, l);
    ::SetWindowPos(Hwnd(), nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return r;
  }
  return TWnd::ProcedureFenetre(message, w, l);
}

void TChampTexte::SetNomAccessible(std::string_view octets) {
  nomAccessible_ = VersUtf16(octets);
}

// The client area's object, made at each question and marshalled through
// COM, which the thread needs (started once, as for the panes).
LRESULT TChampTexte::Objet(WPARAM w, LPARAM l) {
  if (static_cast<DWORD>(l) != static_cast<DWORD>(OBJID_CLIENT) || nomAccessible_.empty()) {
    return TWnd::ProcedureFenetre(WM_GETOBJECT, w, l);
  }
  static const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  static_cast<void>(com);
  TChampAccessible* objet = TChampAccessible::Cree(Hwnd(), nomAccessible_);
  if (objet == nullptr) return TWnd::ProcedureFenetre(WM_GETOBJECT, w, l);
  const LRESULT r = ::LresultFromObject(IID_IAccessible, w, objet);
  objet->Release();
  return r;
}

int TChampTexte::HauteurPolice() const {
  HDC dc = ::GetDC(Hwnd());
  HGDIOBJ ancienne =
      ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(Hwnd(), WM_GETFONT, 0, 0)));
  TEXTMETRICW tm{};
  ::GetTextMetricsW(dc, &tm);
  ::SelectObject(dc, ancienne);
  ::ReleaseDC(Hwnd(), dc);
  return tm.tmHeight;
}

// The client area the system gives, less equal strips above and below
// for a line of the font.
LRESULT TChampTexte::CalculeCadre(WPARAM w, LPARAM l) {
  const LRESULT r = TWnd::ProcedureFenetre(WM_NCCALCSIZE, w, l);
  RECT& client = *reinterpret_cast<RECT*>(l);  // the first rectangle, in both forms
  const int reste = client.bottom - client.top - HauteurPolice();
  if (reste >= 2) {
    client.top += reste / 2;
    client.bottom -= reste / 2;
  }
  return r;
}

// The system's frame, then the strips between it and the client area in
// the field's colour.
LRESULT TChampTexte::PeintCadre(WPARAM w, LPARAM l) {
  const LRESULT r = TWnd::ProcedureFenetre(WM_NCPAINT, w, l);
  RECT fenetre;
  ::GetWindowRect(Hwnd(), &fenetre);
  POINT origine{0, 0};
  ::ClientToScreen(Hwnd(), &origine);
  RECT client;
  ::GetClientRect(Hwnd(), &client);
  ::OffsetRect(&client, origine.x - fenetre.left, origine.y - fenetre.top);
  RECT dedans{0, 0, fenetre.right - fenetre.left, fenetre.bottom - fenetre.top};
  ::InflateRect(&dedans, -::GetSystemMetrics(SM_CXEDGE), -::GetSystemMetrics(SM_CYEDGE));
  HDC dc = ::GetWindowDC(Hwnd());
  ::ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
  ::FillRect(dc, &dedans, ::GetSysColorBrush(COLOR_WINDOW));
  ::ReleaseDC(Hwnd(), dc);
  return r;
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
