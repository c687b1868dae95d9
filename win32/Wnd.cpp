#include "Wnd.h"

#include <stdexcept>

#include "Texte.h"
#include "win32/BoiteErreur.h"

namespace vorsil::win32 {

namespace {

const wchar_t kPropriete[] = L"VorsilWnd";

bool ClassePropre(const wchar_t* classe) {
  WNDCLASSEXW infos{};
  infos.cbSize = sizeof(infos);
  return ::GetClassInfoExW(::GetModuleHandleW(nullptr), classe, &infos) != 0;
}

}  // namespace

TWnd::~TWnd() {
  // The HWND is not destroyed here, only unbound: a window that outlives its object must not reach
  // freed memory through the property.
  if (hwnd_ != nullptr && ::IsWindow(hwnd_)) {
    ::RemovePropW(hwnd_, kPropriete);
    if (procedureSysteme_ != nullptr) {
      ::SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedureSysteme_));
    }
  }
}

void TWnd::Enregistre(const wchar_t* classe, HCURSOR curseur, HBRUSH fond, UINT style) {
  // Registering the same name twice would fail and throw, so later calls return early and their
  // cursor, brush and style are ignored.
  if (ClassePropre(classe)) return;
  WNDCLASSEXW infos{};
  infos.cbSize = sizeof(infos);
  infos.style = style;
  infos.lpfnWndProc = &TWnd::Entree;
  infos.hInstance = ::GetModuleHandleW(nullptr);
  infos.hCursor = curseur;
  infos.hbrBackground = fond;
  infos.lpszClassName = classe;
  infos.hIcon = ::LoadIconW(infos.hInstance, MAKEINTRESOURCEW(1));
  if (::RegisterClassExW(&infos) == 0) throw std::runtime_error("RegisterClassEx");
}

void TWnd::Cree(const TCreation& c) {
  const std::wstring texte = VersUtf16(c.texte);
  HWND hwnd = ::CreateWindowExW(c.styleEtendu, c.classe, texte.c_str(), c.style, c.place.x,
                                c.place.y, c.place.largeur, c.place.hauteur, c.parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)),
                                ::GetModuleHandleW(nullptr), this);
  if (hwnd == nullptr) throw std::runtime_error("CreateWindowEx");
  // For a class whose procedure is Entree, WM_NCCREATE has already set hwnd_ by now; null
  // therefore means another procedure handled creation.
  if (hwnd_ == nullptr) {
    // A system control: its own procedure runs behind ours.
    Attache(hwnd);
    procedureSysteme_ = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TWnd::Entree)));
  }
  // The control keeps using this font handle without owning it, so the font must outlive its use
  // there.
  if (c.police != nullptr) ::SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(c.police), 0);
}

void TWnd::Attache(HWND hwnd) {
  hwnd_ = hwnd;
  ::SetPropW(hwnd, kPropriete, this);
}

TWnd* TWnd::De(HWND hwnd) {
  return hwnd != nullptr ? static_cast<TWnd*>(::GetPropW(hwnd, kPropriete)) : nullptr;
}

void TWnd::Place(const TPlace& p) {
  ::SetWindowPos(hwnd_, nullptr, p.x, p.y, p.largeur, p.hauteur,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

void TWnd::SetText(std::string_view texte) {
  ::SetWindowTextW(hwnd_, VersUtf16(texte).c_str());
}

LRESULT TWnd::ProcedureFenetre(UINT message, WPARAM w, LPARAM l) {
  if (message == WM_COMMAND && l != 0) {
    TWnd* enfant = De(reinterpret_cast<HWND>(l));
    // For a button click, l is the button's HWND and HIWORD(w) is BN_CLICKED; menu and accelerator
    // commands have l at 0 and skip this.
    if (enfant != nullptr && enfant != this) {
      enfant->Notification(HIWORD(w));
      return 0;
    }
  }
  return Defaut(message, w, l);
}

LRESULT TWnd::Defaut(UINT message, WPARAM w, LPARAM l) {
  if (procedureSysteme_ != nullptr)
    return ::CallWindowProcW(procedureSysteme_, hwnd_, message, w, l);
  return ::DefWindowProcW(hwnd_, message, w, l);
}

LRESULT CALLBACK TWnd::Entree(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  TWnd* fenetre = De(hwnd);
  // Some messages, such as WM_GETMINMAXINFO, can arrive before WM_NCCREATE; they find no object
  // and get the default handling below.
  if (fenetre == nullptr && message == WM_NCCREATE) {
    fenetre = static_cast<TWnd*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
    fenetre->Attache(hwnd);
  }
  if (fenetre == nullptr) return ::DefWindowProcW(hwnd, message, w, l);
  if (message == WM_NCDESTROY) {
    // Default handling runs first because it still needs hwnd_, which is cleared afterwards.
    const LRESULT resultat = fenetre->Defaut(message, w, l);
    ::RemovePropW(hwnd, kPropriete);
    fenetre->hwnd_ = nullptr;
    return resultat;
  }
  LRESULT resultat = 0;
  LimiteErreurs(hwnd, [&] { resultat = fenetre->ProcedureFenetre(message, w, l); });
  return resultat;
}

}  // namespace vorsil::win32
