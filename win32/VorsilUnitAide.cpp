#include "win32/VorsilUnitAide.h"

#include "DescriptionFenetre.h"
#include "Disposition.h"
#include "Police.h"
#include "Ppp.h"
#include "TexteAide.h"

namespace vorsil::win32 {

namespace {
const wchar_t kClasse[] = L"TFormAide";
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
}  // namespace

void TFormAide::CreeFenetre() {
  Enregistre(kClasse, ::LoadCursorW(nullptr, IDC_ARROW),
             reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
  // The table's client size at 96 dots per inch, scaled to the screen's count.
  const description::TFenetre& fenetre = description::kFormAide;
  const int ppp = PppDe(nullptr);
  const RECT client{0, 0, disposition::AEchelle(fenetre.place.largeur, ppp),
                    disposition::AEchelle(fenetre.place.hauteur, ppp)};
  const RECT r = RectangleFenetre(client, kStyle, 0, ppp);
  Cree({.classe = kClasse,
        .texte = fenetre.titre,
        .place = {fenetre.place.x, fenetre.place.y, r.right - r.left, r.bottom - r.top},
        .style = kStyle,
        .police = PoliceFenetre(ppp)});
  Memo1.Cree({.parent = Hwnd(),
              .classe = L"EDIT",
              .texte = vorsil::TexteAide("\r\n"),
              .place = {0, 0, client.right, client.bottom},
              .style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN |
                       ES_AUTOVSCROLL | ES_NOHIDESEL,
              .id = description::kMemo1.id,
              .police = PoliceFenetre(ppp)});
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
    case 0x02E0: {  // WM_DPICHANGED: the memo's font and the proposed rectangle
      ::SendMessageW(Memo1.Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(PoliceFenetre(HIWORD(w))),
                     FALSE);
      const auto* r = reinterpret_cast<const RECT*>(l);
      ::SetWindowPos(Hwnd(), nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    default:
      return TWnd::ProcedureFenetre(message, w, l);
  }
}

}  // namespace vorsil::win32
