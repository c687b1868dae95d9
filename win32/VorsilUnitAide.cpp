#include "VorsilUnitAide.h"

#include "Police.h"
#include "TexteAide.h"

namespace vorsil::win32 {

namespace {
const wchar_t kClasse[] = L"TFormAide";
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
}  // namespace

void TFormAide::CreeFenetre() {
  Enregistre(kClasse, ::LoadCursorW(nullptr, IDC_ARROW),
             reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
  RECT r{0, 0, 500, 386};
  ::AdjustWindowRectEx(&r, kStyle, FALSE, 0);
  Cree({.classe = kClasse,
        .texte = "Aide",
        .place = {192, 107, r.right - r.left, r.bottom - r.top},
        .style = kStyle,
        .police = PoliceFenetre()});
  Memo1.Cree({.parent = Hwnd(),
              .classe = L"EDIT",
              .texte = vorsil::TexteAide("\r\n"),
              .place = {0, 0, 500, 386},
              .style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN |
                       ES_AUTOVSCROLL | ES_NOHIDESEL,
              .id = 1,
              .police = PoliceFenetre()});
  ::SendMessageW(Memo1.Hwnd(), EM_SETLIMITTEXT, 0, 0);
}

void TFormAide::Montre() {
  if (!::IsWindowVisible(Hwnd())) {
    ::ShowWindow(Hwnd(), SW_SHOWNORMAL);
  } else if (::IsIconic(Hwnd())) {
    ::ShowWindow(Hwnd(), SW_RESTORE);
  }
  ::BringWindowToTop(Hwnd());
  ::SetForegroundWindow(Hwnd());
}

// Hides the window. When it is the active one, the window it was opened
// from is made active first, so that the focus does not stay in a hidden
// window where no window manager moves it.
void TFormAide::Cache() {
  if (::GetActiveWindow() == Hwnd() && Retour != nullptr) ::SetForegroundWindow(Retour);
  ::ShowWindow(Hwnd(), SW_HIDE);
}

LRESULT TFormAide::ProcedureFenetre(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_SIZE:
      ::MoveWindow(Memo1.Hwnd(), 0, 0, LOWORD(l), HIWORD(l), TRUE);
      return 0;
    case WM_SETFOCUS:
      ::SetFocus(Memo1.Hwnd());
      return 0;
    case WM_CLOSE:
      Cache();
      return 0;
    default:
      return TWnd::ProcedureFenetre(message, w, l);
  }
}

}  // namespace vorsil::win32
