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
// Sent to a window of a process aware of each screen's dots per inch when
// they change under it; the system's headers of older SDKs lack it.
constexpr UINT kPppChange = 0x02E0;  // WM_DPICHANGED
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

// Each message the window handles is bound to what it does where it is
// mapped; the others go to the system.
LRESULT TFormAide::ProcedureFenetre(UINT message, WPARAM w, LPARAM l) {
  using A = TFormAide&;
  struct TGestionnaire {
    UINT message;
    void (*fait)(A aide, WPARAM w, LPARAM l);
  };
  static const TGestionnaire kGestionnaires[] = {
      {WM_SIZE, [](A a, WPARAM, LPARAM l) { a.AgenceMemo(LOWORD(l), HIWORD(l)); }},
      {WM_SETFOCUS, [](A a, WPARAM, LPARAM) { ::SetFocus(a.Memo1.Hwnd()); }},
      {WM_CLOSE, [](A a, WPARAM, LPARAM) { a.Cache(); }},
      {kPppChange,
       [](A a, WPARAM w, LPARAM l) { a.ChangePpp(HIWORD(w), reinterpret_cast<const RECT*>(l)); }},
  };
  for (const TGestionnaire& g : kGestionnaires) {
    if (g.message != message) continue;
    g.fait(*this, w, l);
    return 0;
  }
  return TWnd::ProcedureFenetre(message, w, l);
}

// The memo fills the client area.
void TFormAide::AgenceMemo(int largeur, int hauteur) {
  ::MoveWindow(Memo1.Hwnd(), 0, 0, largeur, hauteur, TRUE);
}

// The memo's font for the new count, and the rectangle the system proposes.
void TFormAide::ChangePpp(int ppp, const RECT* propose) {
  ::SendMessageW(Memo1.Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(PoliceFenetre(ppp)), FALSE);
  ::SetWindowPos(Hwnd(), nullptr, propose->left, propose->top, propose->right - propose->left,
                 propose->bottom - propose->top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace vorsil::win32
