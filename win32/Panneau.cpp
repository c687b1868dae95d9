/*
 * Creates a child window that holds controls, paints its raised edge itself and hands each new
 * client size to OnResize, so that an owner can lay out what is inside.
 */
#include "Panneau.h"

namespace vorsil::win32 {

namespace {
const wchar_t kClasse[] = L"TPanel";
}

void TPanneau::CreePanneau(TCreation creation) {
  // A class brush given as a system colour is that colour's index plus one.
  Enregistre(kClasse, ::LoadCursorW(nullptr, IDC_ARROW),
             reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
  creation.classe = kClasse;
  creation.style |= WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
  creation.styleEtendu |= WS_EX_CONTROLPARENT;
  Cree(creation);
}

LRESULT TPanneau::ProcedureFenetre(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint also marks the area as painted; without it WM_PAINT would keep coming back.
      HDC dc = ::BeginPaint(Hwnd(), &ps);
      RECT r;
      ::GetClientRect(Hwnd(), &r);
      ::DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
      ::EndPaint(Hwnd(), &ps);
      return 0;
    }
    case WM_SIZE:
      // The bevel sits on the edges: a change of size repaints it whole.
      ::InvalidateRect(Hwnd(), nullptr, TRUE);
      if (OnResize) OnResize(LOWORD(l), HIWORD(l));
      return 0;
    default:
      return TWnd::ProcedureFenetre(message, w, l);
  }
}

}  // namespace vorsil::win32
