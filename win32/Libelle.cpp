#include "Libelle.h"

#include "Cp1252.h"
#include "Texte.h"

namespace vorsil::win32 {

namespace {
const wchar_t kClasse[] = L"TLabel";
}

TLibelle::~TLibelle() {
  if (mesure_ != nullptr) ::DeleteDC(mesure_);
}

void TLibelle::CreeLibelle(TCreation creation) {
  // A device context of its own: Repaint draws at once, without a paint
  // message round.
  Enregistre(kClasse, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, CS_OWNDC);
  creation.classe = kClasse;
  creation.style |= WS_CHILD | WS_VISIBLE;
  police_ = creation.police;
  mesure_ = ::CreateCompatibleDC(nullptr);
  Mesure();
  largeur_ = creation.place.largeur;
  texte_ = std::string(creation.texte);
  affiche_ = VersUtf16(texte_);
  creation.police = nullptr;  // kept and measured here: no WM_SETFONT at creation
  Cree(creation);
}

// The font's height and each byte's advance, with the font selected.
void TLibelle::Mesure() {
  ::SelectObject(mesure_, police_ != nullptr ? police_ : ::GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICW tm{};
  ::GetTextMetricsW(mesure_, &tm);
  hauteur_ = tm.tmHeight;
  for (int octet = 0; octet < 256; ++octet) {
    const auto c = static_cast<wchar_t>(cp1252::TableUtf16()[octet]);
    SIZE taille{};
    ::GetTextExtentPoint32W(mesure_, &c, 1, &taille);
    avances_[octet] = taille.cx;
  }
}

void TLibelle::SetText(std::string_view texte) {
  if (texte == texte_) return;
  texte_ = std::string(texte);
  affiche_ = VersUtf16(texte);
  AjusteLargeur();
  perime_ = true;
  // The paint is asked for once per turn of the message loop, not per
  // text: a build repaints the label itself after every entry.
  if (!invalidationPrevue_) {
    invalidationPrevue_ = true;
    ::PostMessageW(Hwnd(), WM_APP, 0, 0);
  }
}

// The window takes the text's width, narrower as well as wider; the strip
// it leaves is the parent's to repaint.
void TLibelle::AjusteLargeur() {
  int largeur = 0;
  for (const char c : texte_) largeur += avances_[static_cast<unsigned char>(c)];
  if (largeur == largeur_) return;
  largeur_ = largeur;
  ::SetWindowPos(Hwnd(), nullptr, 0, 0, largeur_, hauteur_,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (OnLargeur) OnLargeur(largeur_);
}

void TLibelle::Repaint() {
  if (!perime_) return;
  Dessine(::GetDC(Hwnd()));  // the window's own context: nothing to release
}

void TLibelle::Peint() {
  PAINTSTRUCT ps;
  ::BeginPaint(Hwnd(), &ps);
  Dessine(::GetDC(Hwnd()));
  ::EndPaint(Hwnd(), &ps);
}

void TLibelle::Dessine(HDC dc) {
  perime_ = false;
  RECT r;
  ::GetClientRect(Hwnd(), &r);
  ::FillRect(dc, &r, ::GetSysColorBrush(COLOR_BTNFACE));
  HGDIOBJ ancienne =
      ::SelectObject(dc, police_ != nullptr ? police_ : ::GetStockObject(DEFAULT_GUI_FONT));
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
  ::TextOutW(dc, 0, 0, affiche_.c_str(), static_cast<int>(affiche_.size()));
  ::SelectObject(dc, ancienne);
}

LRESULT TLibelle::ProcedureFenetre(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_PAINT:
      Peint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SETFONT:
      // Another font (another count of dots per inch): the label is
      // measured again and sized to its text in it.
      police_ = reinterpret_cast<HFONT>(w);
      Mesure();
      largeur_ = -1;
      AjusteLargeur();
      if (LOWORD(l)) ::InvalidateRect(Hwnd(), nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(police_);
    case WM_APP:
      invalidationPrevue_ = false;
      if (perime_) ::InvalidateRect(Hwnd(), nullptr, FALSE);
      return 0;
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(affiche_.size());
    case WM_GETTEXT: {
      if (w == 0) return 0;
      const std::size_t n = std::min<std::size_t>(affiche_.size(), w - 1);
      auto* sortie = reinterpret_cast<wchar_t*>(l);
      affiche_.copy(sortie, n);
      sortie[n] = L'\0';
      return static_cast<LRESULT>(n);
    }
    default:
      return TWnd::ProcedureFenetre(message, w, l);
  }
}

}  // namespace vorsil::win32
