#include "PaneListe.h"

#include <windowsx.h>

#include <algorithm>
#include <string>

#include "Cp1252.h"

namespace vorsil::win32 {

namespace {

const wchar_t kClasse[] = L"TRichEdit";
constexpr int kMarge = 2;          // from the left edge to the text
constexpr int kTabulation = 48;    // tab stops, in pixels
constexpr int kLignesMolette = 3;  // lines per notch of the wheel

}  // namespace

TPaneListe::TPaneListe() : controleur_(std::make_unique<TConsultation>()) {
  liste_.DonneObservateur(this);
}

TPaneListe::~TPaneListe() {
  liste_.DonneObservateur(nullptr);
}

void TPaneListe::CreePane(TCreation creation) {
  Enregistre(kClasse, ::LoadCursorW(nullptr, IDC_IBEAM), nullptr, CS_DBLCLKS);
  creation.classe = kClasse;
  creation.style |= WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL;
  creation.styleEtendu |= WS_EX_CLIENTEDGE;
  Cree(creation);
  MesurePolice();
  MetAJourBarres();
}

HGDIOBJ TPaneListe::Police() const {
  return police_ != nullptr ? police_ : ::GetStockObject(DEFAULT_GUI_FONT);
}

void TPaneListe::SetControleur(std::unique_ptr<IControleurPane> controleur) {
  controleur_ = std::move(controleur);
}

void TPaneListe::MesurePolice() {
  HDC dc = ::GetDC(Hwnd());
  HGDIOBJ ancienne = ::SelectObject(dc, Police());
  TEXTMETRICW tm{};
  ::GetTextMetricsW(dc, &tm);
  hauteur_ = std::max<int>(1, tm.tmHeight);
  int somme = 0;
  for (int octet = 0; octet < 256; ++octet) {
    const wchar_t c = static_cast<wchar_t>(cp1252::VersUnicode(static_cast<unsigned char>(octet)));
    SIZE taille{};
    ::GetTextExtentPoint32W(dc, &c, 1, &taille);
    avances_[octet] = taille.cx;
    if (octet >= 32 && octet < 127) somme += taille.cx;
  }
  moyenne_ = std::max(1, somme / 95);
  ::SelectObject(dc, ancienne);
  ::ReleaseDC(Hwnd(), dc);
}

std::size_t TPaneListe::LignesPleines() const {
  RECT r;
  ::GetClientRect(Hwnd(), &r);
  return static_cast<std::size_t>(std::max(1L, (r.bottom - r.top) / hauteur_));
}

std::size_t TPaneListe::LigneA(int y) const {
  const std::size_t ligne = premiere_ + static_cast<std::size_t>(std::max(0, y) / hauteur_);
  return std::min(ligne, liste_.NombreDeLignes() - 1);
}

int TPaneListe::Abscisse(std::size_t ligne, std::size_t colonnes) const {
  const std::string_view texte = liste_.Ligne(ligne).substr(0, colonnes);
  int x = 0;
  for (const char c : texte) {
    if (c == '\t') {
      x = (x / kTabulation + 1) * kTabulation;
    } else {
      x += avances_[static_cast<unsigned char>(c)];
    }
  }
  return x;
}

void TPaneListe::DefileVers(std::size_t ligne) {
  const std::size_t pleines = LignesPleines();
  const std::size_t total = liste_.NombreDeLignes();
  const std::size_t max = total > pleines ? total - pleines : 0;
  ligne = std::min(ligne, max);
  if (ligne == premiere_) return;
  premiere_ = ligne;
  SCROLLINFO si{sizeof(si), SIF_POS, 0, 0, 0, static_cast<int>(premiere_), 0};
  Barre(SB_VERT, si);
  ::InvalidateRect(Hwnd(), nullptr, FALSE);
}

void TPaneListe::DefileX(int x) {
  SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
  ::GetScrollInfo(Hwnd(), SB_HORZ, &si);
  const int max = std::max(0, si.nMax - static_cast<int>(si.nPage) + 1);
  x = std::clamp(x, 0, max);
  if (x == decalageX_) return;
  decalageX_ = x;
  si = SCROLLINFO{sizeof(si), SIF_POS, 0, 0, 0, decalageX_, 0};
  Barre(SB_HORZ, si);
  ::InvalidateRect(Hwnd(), nullptr, FALSE);
}

void TPaneListe::Invalide(std::size_t ligne) {
  if (ligne < premiere_) ligne = premiere_;
  const std::size_t decalage = ligne - premiere_;
  // A search appends to the results pane one entry at a time: the lines
  // below the view cost no call to the system.
  if (decalage > static_cast<std::size_t>(hauteurClient_ / hauteur_ + 1)) return;
  RECT r;
  ::GetClientRect(Hwnd(), &r);
  r.top = static_cast<LONG>(decalage) * hauteur_;
  ::InvalidateRect(Hwnd(), &r, FALSE);
}

// Vertical range in lines, horizontal in pixels; the system hides a bar
// whose page holds its whole range. Showing or hiding one changes the
// client size, which comes back here through WM_SIZE.
void TPaneListe::MetAJourBarres() {
  if (disposition_) return;
  disposition_ = true;
  barresPerimees_ = false;
  RECT r;
  ::GetClientRect(Hwnd(), &r);
  const std::size_t total = liste_.NombreDeLignes();
  SCROLLINFO v{sizeof(v),
               SIF_RANGE | SIF_PAGE | SIF_POS,
               0,
               static_cast<int>(std::min<std::size_t>(total - 1, 0x7FFFFFFE)),
               static_cast<UINT>(LignesPleines()),
               0,
               0};
  const std::size_t max = total > LignesPleines() ? total - LignesPleines() : 0;
  premiere_ = std::min(premiere_, max);
  v.nPos = static_cast<int>(premiere_);
  Barre(SB_VERT, v);
  const long long estimee = static_cast<long long>(liste_.LongueurMaxDeLigne()) * moyenne_;
  const int largeur = static_cast<int>(
      std::min<long long>(std::max<long long>(estimee, largeurVue_) + 2 * kMarge, 0x7FFFFFFE));
  SCROLLINFO h{sizeof(h),
               SIF_RANGE | SIF_PAGE | SIF_POS,
               0,
               largeur - 1,
               static_cast<UINT>(std::max(0L, r.right - r.left)),
               0,
               0};
  decalageX_ = std::min(decalageX_, std::max(0, largeur - static_cast<int>(r.right)));
  h.nPos = decalageX_;
  Barre(SB_HORZ, h);
  disposition_ = false;
}

// Sets a scroll bar, and draws it again only when its thumb moves or
// changes size by a pixel: drawing a scroll bar costs far more than a
// line of text, and a build changes the range after every file while the
// thumb of a long list stays where it is.
void TPaneListe::Barre(int barre, const SCROLLINFO& infos) {
  SCROLLINFO si = infos;
  if ((si.fMask & SIF_RANGE) == 0 || (si.fMask & SIF_PAGE) == 0) {
    SCROLLINFO actuel{sizeof(actuel), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    ::GetScrollInfo(Hwnd(), barre, &actuel);
    si.nMin = actuel.nMin;
    si.nMax = actuel.nMax;
    si.nPage = actuel.nPage;
  }
  RECT r;
  ::GetClientRect(Hwnd(), &r);
  const bool verticale = barre == SB_VERT;
  const long long piste =
      std::max(0L, (verticale ? r.bottom : r.right) -
                       2 * ::GetSystemMetrics(verticale ? SM_CYVSCROLL : SM_CXHSCROLL));
  const long long etendue = std::max(1LL, static_cast<long long>(si.nMax) - si.nMin + 1);
  const long long page = std::min<long long>(si.nPage, etendue);
  const bool visible = page < etendue;
  const long long longueur = std::max(8LL, piste * page / etendue);
  const long long course = std::max(1LL, etendue - page);
  const long long debut = (piste - longueur) * (si.nPos - si.nMin) / course;
  TPouce& vu = pouces_[verticale ? 1 : 0];
  const TPouce pouce{visible, piste, debut, longueur};
  const bool redessine = !(pouce == vu);
  vu = pouce;
  ::SetScrollInfo(Hwnd(), barre, &si, redessine);
}

void TPaneListe::ListeModifiee(std::size_t premiereLigne) {
  if (liste_.EnMiseAJour()) {
    modifieDansLot_ = true;
    premiereModifiee_ = std::min(premiereModifiee_, premiereLigne);
    return;
  }
  if (premiereLigne == 0) largeurVue_ = 0;
  if (premiere_ >= liste_.NombreDeLignes()) {
    MetAJourBarres();  // the lines in view are gone: scroll back at once
  } else {
    BarresPerimees();
  }
  Invalide(premiereLigne);
}

// A run of appends outside a batch update (a search fills the results
// pane one entry at a time) sets the scroll ranges once, after it.
void TPaneListe::BarresPerimees() {
  if (barresPerimees_) return;
  barresPerimees_ = true;
  ::PostMessageW(Hwnd(), WM_APP, 0, 0);
}

// Only the lines in view that the batch changed are painted again: a
// build that appends below the view repaints the scroll bars alone.
void TPaneListe::MiseAJourTerminee() {
  if (!modifieDansLot_) return;
  modifieDansLot_ = false;
  const std::size_t premiere = premiereModifiee_;
  premiereModifiee_ = static_cast<std::size_t>(-1);
  if (premiere == 0) largeurVue_ = 0;
  MetAJourBarres();
  Invalide(premiere);
  ::UpdateWindow(Hwnd());
}

void TPaneListe::Peint() {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(Hwnd(), &ps);
  ::FillRect(dc, &ps.rcPaint, ::GetSysColorBrush(COLOR_WINDOW));
  if (!liste_.EnMiseAJour()) {
    HGDIOBJ ancienne = ::SelectObject(dc, Police());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
    RECT r;
    ::GetClientRect(Hwnd(), &r);
    const std::size_t premiere = premiere_ + static_cast<std::size_t>(ps.rcPaint.top / hauteur_);
    const std::size_t fin =
        std::min(liste_.NombreDeLignes(),
                 premiere_ + static_cast<std::size_t>(ps.rcPaint.bottom / hauteur_) + 1);
    int plusLarge = 0;
    for (std::size_t ligne = premiere; ligne < fin; ++ligne) {
      const int y = static_cast<int>(ligne - premiere_) * hauteur_;
      plusLarge = std::max(plusLarge, DessineLigne(dc, ligne, y, r.right));
    }
    ::SelectObject(dc, ancienne);
    if (plusLarge > largeurVue_) {
      largeurVue_ = plusLarge;
      if (plusLarge > static_cast<int>(liste_.LongueurMaxDeLigne()) * moyenne_) {
        BarresPerimees();  // widen the range after this paint
      }
    }
  }
  ::EndPaint(Hwnd(), &ps);
}

// Draws one display line, highlighting the controller's selection; returns
// the line's width. Bytes past the right edge are not drawn.
int TPaneListe::DessineLigne(HDC dc, std::size_t ligne, int y, int largeurClient) {
  const std::string_view octets = liste_.Ligne(ligne);
  std::size_t visibles = octets.size();
  const int limite = decalageX_ + largeurClient;
  int x = 0;
  for (std::size_t i = 0; i < octets.size(); ++i) {
    if (x > limite) {
      visibles = i;
      break;
    }
    x = octets[i] == '\t' ? (x / kTabulation + 1) * kTabulation
                          : x + avances_[static_cast<unsigned char>(octets[i])];
  }
  std::wstring texte(visibles, L'\0');
  for (std::size_t i = 0; i < visibles; ++i) {
    texte[i] = static_cast<wchar_t>(cp1252::VersUnicode(static_cast<unsigned char>(octets[i])));
  }
  std::size_t debut = 0, fin = 0;
  controleur_->Selection(*this, ligne, debut, fin);
  const int origine = kMarge - decalageX_;
  if (fin > debut) {
    RECT s{origine + Abscisse(ligne, debut), y, origine + Abscisse(ligne, fin), y + hauteur_};
    ::FillRect(dc, &s, ::GetSysColorBrush(COLOR_HIGHLIGHT));
  }
  INT tab = kTabulation;
  ::TabbedTextOutW(dc, origine, y, texte.c_str(), static_cast<int>(texte.size()), 1, &tab, origine);
  return visibles == octets.size() ? x : Abscisse(ligne, octets.size());
}

void TPaneListe::Defilement(int barre, WORD action) {
  SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
  ::GetScrollInfo(Hwnd(), barre, &si);
  const int page = static_cast<int>(si.nPage);
  const int pas = barre == SB_VERT ? 1 : moyenne_ * 4;
  long long pos = si.nPos;
  switch (action) {
    case SB_LINEUP:
      pos -= pas;
      break;
    case SB_LINEDOWN:
      pos += pas;
      break;
    case SB_PAGEUP:
      pos -= std::max(1, page);
      break;
    case SB_PAGEDOWN:
      pos += std::max(1, page);
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      pos = si.nTrackPos;
      break;
    case SB_TOP:
      pos = 0;
      break;
    case SB_BOTTOM:
      pos = si.nMax;
      break;
    default:
      return;
  }
  pos = std::max(0LL, pos);
  if (barre == SB_VERT) {
    DefileVers(static_cast<std::size_t>(pos));
  } else {
    DefileX(static_cast<int>(std::min<long long>(pos, 0x7FFFFFFF)));
  }
}

void TPaneListe::Molette(short delta) {
  molette_ += delta;
  const int crans = molette_ / WHEEL_DELTA;
  molette_ -= crans * WHEEL_DELTA;
  const long long cible = static_cast<long long>(premiere_) - crans * kLignesMolette;
  DefileVers(static_cast<std::size_t>(std::max(0LL, cible)));
}

LRESULT TPaneListe::Texte(WPARAM taille, LPARAM tampon) const {
  auto* sortie = reinterpret_cast<wchar_t*>(tampon);
  if (sortie == nullptr || taille == 0) return 0;
  const std::string& texte = liste_.Text();
  const std::size_t n = std::min<std::size_t>(texte.size(), taille - 1);
  for (std::size_t i = 0; i < n; ++i) {
    sortie[i] = static_cast<wchar_t>(cp1252::VersUnicode(static_cast<unsigned char>(texte[i])));
  }
  sortie[n] = L'\0';
  return static_cast<LRESULT>(n);
}

void TPaneListe::Clavier(UINT message, WPARAM w) {
  const bool maj = ::GetKeyState(VK_SHIFT) < 0;
  const bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
  if (message == WM_KEYDOWN) {
    controleur_->Touche(*this, static_cast<UINT>(w), maj, ctrl);
    return;
  }
  const wchar_t c = static_cast<wchar_t>(w);
  if (c >= 0xDC00 && c < 0xE000) return;  // second half of a pair: one "?" was typed
  const int octet = cp1252::VersOctet(c);
  controleur_->Caractere(*this, static_cast<unsigned char>(octet < 0 ? '?' : octet));
}

void TPaneListe::SourisA(IControleurPane::TSouris genre, LPARAM l, WPARAM w) {
  const int x = GET_X_LPARAM(l) - kMarge + decalageX_;
  controleur_->Souris(*this, genre, LigneA(GET_Y_LPARAM(l)), x, (w & MK_SHIFT) != 0);
}

LRESULT TPaneListe::ProcedureFenetre(UINT message, WPARAM w, LPARAM l) {
  using TSouris = IControleurPane::TSouris;
  switch (message) {
    case WM_PAINT:
      Peint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE:
      hauteurClient_ = HIWORD(l);
      MetAJourBarres();
      ::InvalidateRect(Hwnd(), nullptr, FALSE);
      return 0;
    case WM_SETFONT:
      police_ = reinterpret_cast<HFONT>(w);
      MesurePolice();
      if (l) ::InvalidateRect(Hwnd(), nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(police_);
    case WM_VSCROLL:
      Defilement(SB_VERT, LOWORD(w));
      return 0;
    case WM_HSCROLL:
      Defilement(SB_HORZ, LOWORD(w));
      return 0;
    case WM_MOUSEWHEEL:
      Molette(GET_WHEEL_DELTA_WPARAM(w));
      return 0;
    case WM_APP:
      MetAJourBarres();
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(liste_.Text().size());
    case WM_GETTEXT:
      return Texte(w, l);
    case WM_KEYDOWN:
      Clavier(message, w);
      return 0;
    case WM_CHAR:
      if (w >= 0x20 || w == '\t' || w == '\r' || w == 8) Clavier(message, w);
      return 0;
    case WM_SETFOCUS:
      controleur_->Focus(*this, true);
      return 0;
    case WM_KILLFOCUS:
      controleur_->Focus(*this, false);
      return 0;
    case WM_LBUTTONDOWN:
      ::SetFocus(Hwnd());
      ::SetCapture(Hwnd());
      SourisA(TSouris::Appui, l, w);
      return 0;
    case WM_LBUTTONDBLCLK:
      SourisA(TSouris::DoubleClic, l, w);
      return 0;
    case WM_MOUSEMOVE:
      if (w & MK_LBUTTON) SourisA(TSouris::Deplacement, l, w);
      return 0;
    case WM_LBUTTONUP:
      ::ReleaseCapture();
      SourisA(TSouris::Relache, l, w);
      return 0;
    default:
      return TWnd::ProcedureFenetre(message, w, l);
  }
}

}  // namespace vorsil::win32
