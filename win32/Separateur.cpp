/*
 * A press stores the grip and takes the capture, moves report the wanted left edge to the owner,
 * and losing the capture ends the drag.
 */
#include "Separateur.h"

#include <windowsx.h>

namespace vorsil::win32 {

namespace {
const wchar_t kClasse[] = L"TSplitter";
}

void TSeparateur::CreeSeparateur(TCreation creation) {
  Enregistre(kClasse, ::LoadCursorW(nullptr, IDC_SIZEWE),
             reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
  creation.classe = kClasse;
  creation.style |= WS_CHILD | WS_VISIBLE;
  Cree(creation);
}

LRESULT TSeparateur::ProcedureFenetre(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_LBUTTONDOWN:
      prise_ = GET_X_LPARAM(l);
      ::SetCapture(Hwnd());
      return 0;
    case WM_MOUSEMOVE:
      if (prise_ >= 0 && OnGlisse) {
        // Measured in the parent, since the strip itself can move under the pointer: gripped at 2
        // with the pointer at 152, it reports 150.
        POINT p{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
        ::MapWindowPoints(Hwnd(), ::GetParent(Hwnd()), &p, 1);
        OnGlisse(p.x - prise_);
      }
      return 0;
    case WM_LBUTTONUP:
      ::ReleaseCapture();
      return 0;
    case WM_CAPTURECHANGED:
      // Sent after ReleaseCapture too, so both ways of losing the capture end here.
      prise_ = -1;
      return 0;
    default:
      return TWnd::ProcedureFenetre(message, w, l);
  }
}

}  // namespace vorsil::win32
