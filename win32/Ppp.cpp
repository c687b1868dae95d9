/*
 * Finds a window's dots per inch and its outer rectangle through user32 functions looked up at run
 * time, so that the program still starts where they are missing and older calls answer instead.
 */
#include "Ppp.h"

namespace vorsil::win32 {

namespace {

// A function of user32 that older systems lack, looked up by name.
template <class Fonction>
Fonction DeUser32(const char* nom) {
  HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
  return user32 != nullptr
             ? reinterpret_cast<Fonction>(reinterpret_cast<void*>(::GetProcAddress(user32, nom)))
             : nullptr;
}

int PppEcran() {
  HDC dc = ::GetDC(nullptr);
  const int ppp = dc != nullptr ? ::GetDeviceCaps(dc, LOGPIXELSY) : 0;
  if (dc != nullptr) ::ReleaseDC(nullptr, dc);
  return ppp > 0 ? ppp : 96;
}

}  // namespace

int PppDe(HWND fenetre) {
  using TPppFenetre = UINT(WINAPI*)(HWND);
  // Looked up once, at the first call; a null result is kept too.
  static const auto pppFenetre = DeUser32<TPppFenetre>("GetDpiForWindow");
  if (fenetre != nullptr && pppFenetre != nullptr) {
    // Zero means an invalid window; the screen's count then serves.
    const UINT ppp = pppFenetre(fenetre);
    if (ppp > 0) return static_cast<int>(ppp);
  }
  return PppEcran();
}

RECT RectangleFenetre(const RECT& client, DWORD style, DWORD styleEtendu, int ppp) {
  using TAjuste = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const auto ajuste = DeUser32<TAjuste>("AdjustWindowRectExForDpi");
  RECT r = client;
  if (ajuste == nullptr || !ajuste(&r, style, FALSE, styleEtendu, static_cast<UINT>(ppp))) {
    // A failed call may have changed r, so the fallback starts from the client area again.
    r = client;
    ::AdjustWindowRectEx(&r, style, FALSE, styleEtendu);
  }
  return r;
}

}  // namespace vorsil::win32
