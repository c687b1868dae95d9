#include "win32/PaneListe.h"

#include <windowsx.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "Clavier.h"
#include "CommandesEdition.h"
#include "Cp1252.h"
#include "Texte.h"

namespace vorsil::win32 {

namespace {

using vorsil::TEditeurListe;

const wchar_t kClasse[] = L"TRichEdit";
constexpr UINT kRafraichit = WM_APP;         // the editor's deferred refresh
constexpr UINT kRedimensionne = WM_APP + 1;  // a resize met while the scroll bars were set
constexpr UINT_PTR kDefilementSouris = 1;    // the timer that scrolls a drag held outside
constexpr UINT kIntervalleSouris = 50;       // ms between two of its steps
constexpr int kLignesMolette = 3;            // lines per notch of the wheel
constexpr int kTabulation = 48;              // tab stops, in pixels (half an inch at 96 dpi)

// Each byte's character through the Windows-1252 table.
wchar_t CaractereDe(unsigned char octet) {
  return static_cast<wchar_t>(cp1252::TableUtf16()[octet]);
}

// A virtual-key code in the terms of the panes' keyboard table.
clavier::TTouche ToucheDe(UINT touche) {
  using K = clavier::TTouche;
  static const std::pair<UINT, K> kTouches[] = {
      {VK_LEFT, K::kGauche},
      {VK_RIGHT, K::kDroite},
      {VK_UP, K::kHaut},
      {VK_DOWN, K::kBas},
      {VK_PRIOR, K::kPagePrecedente},
      {VK_NEXT, K::kPageSuivante},
      {VK_HOME, K::kDebut},
      {VK_END, K::kFin},
      {VK_INSERT, K::kInsertion},
      {VK_DELETE, K::kSuppression},
      {VK_BACK, K::kRetourArriere},
      {VK_RETURN, K::kEntree},
      {VK_F14, K::kF14},
      {VK_F16, K::kF16},
      {VK_F18, K::kF18},
      {VK_F20, K::kF20},
  };
  if (touche >= 'A' && touche <= 'Z') return clavier::Lettre(static_cast<char>(touche));
  for (const auto& [vk, neutre] : kTouches) {
    if (vk == touche) return neutre;
  }
  return K::kAucune;
}

// The modifiers held now, in the table's terms.
unsigned ModificateursTenus() {
  const auto tenue = [](int touche) { return ::GetKeyState(touche) < 0; };
  return (tenue(VK_SHIFT) ? clavier::kMaj : clavier::kAucun) |
         (tenue(VK_CONTROL) ? clavier::kCtrl : clavier::kAucun) |
         (tenue(VK_MENU) ? clavier::kAlt : clavier::kAucun) |
         (tenue(VK_LWIN) || tenue(VK_RWIN) ? clavier::kAutre : clavier::kAucun);
}

// 1/64 pixel to whole pixels, rounding down (runs scrolled off to the left
// have negative abscissas).
int EnPixels(long long sousPixels) {
  const long long p =
      sousPixels >= 0 ? sousPixels / kSousPixels : -((-sousPixels + kSousPixels - 1) / kSousPixels);
  return static_cast<int>(std::clamp<long long>(p, -0x3FFFFFFF, 0x3FFFFFFF));
}

}  // namespace

TPaneListe::TPaneListe() : propre_(std::make_unique<TEditeurListe>()), editeur_(propre_.get()) {}

TPaneListe::~TPaneListe() {
  Detache();
}

void TPaneListe::CreePane(TCreation creation) {
  Enregistre(kClasse, ::LoadCursorW(nullptr, IDC_IBEAM), nullptr, CS_DBLCLKS);
  creation.classe = kClasse;
  creation.style |= WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL;
  creation.styleEtendu |= WS_EX_CLIENTEDGE;
  Cree(creation);
  MesureClient();
  pressePapiers_.SetProprietaire(Hwnd());
  Attache();
}

void TPaneListe::SetEditeur(TEditeurListe& editeur) {
  Detache();
  editeur_ = &editeur;
  propre_.reset();
  if (Hwnd() != nullptr) Attache();
}

void TPaneListe::Attache() {
  editeur_->SetPressePapiers(&pressePapiers_);
  editeur_->SetVue(this);
  DefilementChange();
}

void TPaneListe::Detache() {
  editeur_->SetVue(nullptr);
  editeur_->SetPressePapiers(nullptr);
}

HGDIOBJ TPaneListe::Police() const {
  return police_ != nullptr ? police_ : ::GetStockObject(DEFAULT_GUI_FONT);
}

// ---------------------------------------------------------------------------
// The editor's view

vorsil::TMesuresPolice TPaneListe::Mesure() const {
  vorsil::TMesuresPolice mesures;
  HDC dc = ::GetDC(Hwnd());
  HGDIOBJ ancienne = ::SelectObject(dc, Police());
  TEXTMETRICW tm{};
  ::GetTextMetricsW(dc, &tm);
  for (int i = 0; i < 256; ++i) {
    INT avance = 0;
    const wchar_t c = CaractereDe(static_cast<unsigned char>(i));
    ::GetCharWidth32W(dc, c, c, &avance);
    mesures.avances[i] = avance * kSousPixels;
    avances_[i] = avance;
  }
  ::SelectObject(dc, ancienne);
  ::ReleaseDC(Hwnd(), dc);
  mesures.hauteur = std::max<int>(1, tm.tmHeight);
  mesures.ascendante = tm.tmAscent;
  mesures.tabulation = kTabulation * kSousPixels;
  return mesures;
}

// Kept from WM_SIZE: the editor asks for it at every change of the list.
vorsil::TTailleVue TPaneListe::TailleVue() const {
  return taille_;
}

void TPaneListe::MesureClient() {
  RECT r{};
  ::GetClientRect(Hwnd(), &r);
  taille_ = {r.right - r.left, r.bottom - r.top};
}

// Only the lines in view from `premiere` on: a search appends to the
// results pane one entry at a time, and the lines below the view cost no
// call to the system.
void TPaneListe::Invalide(std::size_t premiere) {
  const std::size_t vue = editeur_->PremiereLigne();
  const std::size_t ligne = std::max(premiere, vue);
  const int hauteur = editeur_->HauteurLigne();
  if (ligne - vue > static_cast<std::size_t>(taille_.hauteur / hauteur + 1)) return;
  RECT r{0, 0, taille_.largeur, taille_.hauteur};
  if (ligne > vue) r.top = TEditeurListe::kMargeHaut + static_cast<LONG>(ligne - vue) * hauteur;
  ::InvalidateRect(Hwnd(), &r, FALSE);
}

void TPaneListe::RepeintMaintenant(std::size_t premiere) {
  Invalide(premiere);
  ::UpdateWindow(Hwnd());
}

// Showing or hiding a bar changes the client size: the WM_SIZE that comes
// back while the bars are set is handed to the editor at the next turn.
void TPaneListe::DefilementChange() {
  const TEditeurListe::TDefilement d = editeur_->Defilement();
  SCROLLINFO v{sizeof(v), SIF_POS, 0, 0, 0, 0, 0};
  SCROLLINFO h = v;
  ::GetScrollInfo(Hwnd(), SB_VERT, &v);
  ::GetScrollInfo(Hwnd(), SB_HORZ, &h);
  dansBarres_ = true;
  Barre(SB_VERT, d.vertical, d.maxVertical, d.pageVerticale);
  Barre(SB_HORZ, d.horizontal, d.maxHorizontal, d.pageHorizontale);
  dansBarres_ = false;
  if (v.nPos != d.vertical || h.nPos != d.horizontal) ::InvalidateRect(Hwnd(), nullptr, FALSE);
  PlaceCaret();
}

void TPaneListe::CurseurDeplace() {
  PlaceCaret();
  accessibilite_.CurseurDeplace();
}

void TPaneListe::DemandeRafraichissement() {
  if (rafraichissementPrevu_) return;
  rafraichissementPrevu_ = true;
  ::PostMessageW(Hwnd(), kRafraichit, 0, 0);
}

// Whether the pane, whatever bars it shows, leaves a bar of that direction
// room for its two arrows and the other bar: at its narrowest a pane has
// none, and the system would draw the arrows over each other.
bool TPaneListe::PlacePourBarre(bool verticale) const {
  RECT r{};
  ::GetWindowRect(Hwnd(), &r);
  const int longueur =
      verticale
          ? r.bottom - r.top - 2 * ::GetSystemMetrics(SM_CYEDGE) - ::GetSystemMetrics(SM_CYHSCROLL)
          : r.right - r.left - 2 * ::GetSystemMetrics(SM_CXEDGE) - ::GetSystemMetrics(SM_CXVSCROLL);
  return longueur >= 2 * ::GetSystemMetrics(verticale ? SM_CYVSCROLL : SM_CXHSCROLL);
}

// Sets a scroll bar (the system hides one whose page holds its whole
// range, as it is made to where there is no room for it), and draws it
// again only when its thumb moves or changes size by a pixel: drawing a
// scroll bar costs far more than a line of text, and a build changes the
// range after every file while the thumb of a long list stays where it is.
void TPaneListe::Barre(int barre, int position, int maximum, int page) {
  page = std::max(1, page);
  const long long haut =
      std::min<long long>(static_cast<long long>(maximum) + page - 1, 0x7FFFFFFE);
  const bool place = PlacePourBarre(barre == SB_VERT);
  SCROLLINFO si{sizeof(si),
                SIF_RANGE | SIF_PAGE | SIF_POS,
                0,
                static_cast<int>(haut),
                static_cast<UINT>(place ? page : haut + 1),
                position,
                0};
  RECT r{};
  ::GetClientRect(Hwnd(), &r);
  const bool verticale = barre == SB_VERT;
  const long long piste =
      std::max(0L, (verticale ? r.bottom : r.right) -
                       2 * ::GetSystemMetrics(verticale ? SM_CYVSCROLL : SM_CXHSCROLL));
  const long long etendue = haut + 1;
  const long long vue = std::min<long long>(page, etendue);
  const long long longueur = std::max(8LL, piste * vue / etendue);
  const long long course = std::max(1LL, etendue - vue);
  const TPouce pouce{place && vue < etendue, piste, (piste - longueur) * position / course,
                     longueur};
  TPouce& vu = pouces_[verticale ? 1 : 0];
  const bool redessine = !(pouce == vu);
  vu = pouce;
  ::SetScrollInfo(Hwnd(), barre, &si, redessine);
}

void TPaneListe::Defilement(int barre, WORD action) {
  const TEditeurListe::TDefilement d = editeur_->Defilement();
  const bool verticale = barre == SB_VERT;
  const long long maximum = verticale ? d.maxVertical : d.maxHorizontal;
  const long long page = std::max(1, verticale ? d.pageVerticale : d.pageHorizontale);
  const long long pas = verticale ? 1 : std::max(1, d.pasHorizontal);
  long long position = verticale ? d.vertical : d.horizontal;
  switch (action) {
    case SB_LINEUP:
      position -= pas;
      break;
    case SB_LINEDOWN:
      position += pas;
      break;
    case SB_PAGEUP:
      position -= page;
      break;
    case SB_PAGEDOWN:
      position += page;
      break;
    case SB_TOP:
      position = 0;
      break;
    case SB_BOTTOM:
      position = maximum;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO si{sizeof(si), SIF_TRACKPOS, 0, 0, 0, 0, 0};
      ::GetScrollInfo(Hwnd(), barre, &si);
      position = si.nTrackPos;
      break;
    }
    default:
      return;
  }
  const int p = static_cast<int>(std::clamp(position, 0LL, maximum));
  editeur_->DefileVers(verticale ? p : d.vertical, verticale ? d.horizontal : p);
  DefilementChange();  // the system's scroll bar does not move its thumb itself
}

void TPaneListe::Molette(short delta) {
  molette_ += delta;
  const int crans = molette_ / WHEEL_DELTA;
  molette_ -= crans * WHEEL_DELTA;
  const TEditeurListe::TDefilement d = editeur_->Defilement();
  editeur_->DefileVers(std::max(0, d.vertical - crans * kLignesMolette), d.horizontal);
  DefilementChange();
}

// The system caret, while the pane has the focus, where the editor's is;
// out of sight when the caret's line is not in view.
void TPaneListe::PlaceCaret() {
  if (!caret_) return;
  const TEditeurListe::TRectangle r = editeur_->RectangleCurseur();
  if (r.Vide()) {
    ::SetCaretPos(-1000, -1000);
  } else {
    ::SetCaretPos(r.x, r.y);
  }
}

void TPaneListe::Focus(bool recu) {
  if (recu) {
    caret_ = ::CreateCaret(Hwnd(), nullptr, TEditeurListe::kLargeurCurseur,
                           editeur_->HauteurLigne()) != 0;
    PlaceCaret();
    if (caret_) ::ShowCaret(Hwnd());
  } else if (caret_) {
    caret_ = false;
    ::DestroyCaret();
  }
}

// ---------------------------------------------------------------------------
// Painting

void TPaneListe::Peint() {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(Hwnd(), &ps);
  ::FillRect(dc, &ps.rcPaint, ::GetSysColorBrush(COLOR_WINDOW));
  long long plusLarge = -1;
  if (!Liste().EnMiseAJour()) {
    HGDIOBJ ancienne = ::SelectObject(dc, Police());
    ::SetBkMode(dc, TRANSPARENT);
    const int hauteur = editeur_->HauteurLigne();
    const int saut =
        std::max(0, (static_cast<int>(ps.rcPaint.top) - TEditeurListe::kMargeHaut) / hauteur);
    plusLarge = 0;
    std::size_t ligne = editeur_->PremiereLigne() + static_cast<std::size_t>(saut);
    for (int y = TEditeurListe::kMargeHaut + saut * hauteur;
         ligne < Liste().NombreDeLignes() && y < ps.rcPaint.bottom; ++ligne, y += hauteur) {
      DessineSelection(dc, ligne, y, hauteur);
      plusLarge = std::max(plusLarge, DessineLigne(dc, ligne, y));
    }
    ::SelectObject(dc, ancienne);
  }
  ::EndPaint(Hwnd(), &ps);
  if (plusLarge >= 0) editeur_->LignesPeintes(plusLarge);
}

// Draws the visible runs of one line as the editor cuts them, each
// character at the advance the editor measured.
long long TPaneListe::DessineLigne(HDC dc, std::size_t ligne, int y) {
  const COLORREF normal = ::GetSysColor(COLOR_WINDOWTEXT);
  const COLORREF choisi = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  std::wstring texte;
  std::vector<INT> avances;
  return editeur_->DecoupeLigne(ligne, [&](const TEditeurListe::TMorceau& morceau) {
    const std::size_t n = morceau.octets.size();
    texte.resize(n);
    avances.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      const auto octet = static_cast<unsigned char>(morceau.octets[i]);
      texte[i] = CaractereDe(octet);
      avances[i] = avances_[octet];
    }
    ::SetTextColor(dc, morceau.choisi ? choisi : normal);
    ::ExtTextOutW(dc, EnPixels(morceau.x), y, 0, nullptr, texte.data(), static_cast<UINT>(n),
                  avances.data());
  });
}

void TPaneListe::DessineSelection(HDC dc, std::size_t ligne, int y, int hauteur) {
  long long x1 = 0, x2 = 0;
  if (!editeur_->FondSelection(ligne, x1, x2)) return;
  const RECT r{EnPixels(x1), y, EnPixels(x2), y + hauteur};
  ::FillRect(dc, &r, ::GetSysColorBrush(COLOR_HIGHLIGHT));
}

// ---------------------------------------------------------------------------
// Keyboard and mouse

// A key pressed: what the panes' keyboard table gives it, with the
// modifiers held now.
bool TPaneListe::Touche(UINT touche) {
  return clavier::Traite(ToucheDe(touche), ModificateursTenus(), *editeur_);
}

// A character typed: text through the Windows-1252 table ("?" for a
// character it cannot hold, one for a surrogate pair). Control characters
// type nothing: Enter and Backspace are keys of the table, Ctrl with a
// letter, Escape and Tab are not text.
void TPaneListe::Caractere(wchar_t c) {
  if (c >= 0x20 && c != 0x7F && !(c >= 0xDC00 && c < 0xE000)) {
    const int octet = cp1252::VersOctet(static_cast<char16_t>(c));
    editeur_->Tape(std::string(1, octet < 0 ? '?' : static_cast<char>(octet)));
  }
}

// What the dialog manager leaves to the pane: arrows, characters, and
// Enter (which would press the default button otherwise); Tab moves on.
LRESULT TPaneListe::CodeDialogue(const MSG* message) const {
  LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
  if (message != nullptr && message->message == WM_KEYDOWN && message->wParam == VK_RETURN) {
    code |= DLGC_WANTMESSAGE;
  }
  return code;
}

void TPaneListe::Souris(UINT message, WPARAM w, LPARAM l) {
  const std::size_t position = editeur_->PositionA(GET_X_LPARAM(l), GET_Y_LPARAM(l));
  switch (message) {
    case WM_LBUTTONDOWN:
      ::SetFocus(Hwnd());
      ::SetCapture(Hwnd());
      editeur_->PlaceCurseur(position, (w & MK_SHIFT) != 0);
      break;
    case WM_LBUTTONDBLCLK:
      editeur_->SelectionneMot(position);
      break;
    case WM_MOUSEMOVE:
      if (::GetCapture() == Hwnd() && (w & MK_LBUTTON)) {
        editeur_->PlaceCurseur(position, true);
        Glisse(GET_X_LPARAM(l), GET_Y_LPARAM(l));
      }
      break;
    default:
      break;
  }
}

// A drag held outside the text area goes on scrolling, one step per tick,
// as long as the button is down: each tick extends the selection to the
// point again, which the view has moved away from.
void TPaneListe::Glisse(int x, int y) {
  glisse_ = {x, y};
  const bool dehors = x < 0 || y < 0 || x >= taille_.largeur || y >= taille_.hauteur;
  if (dehors && !minuterie_) {
    minuterie_ = ::SetTimer(Hwnd(), kDefilementSouris, kIntervalleSouris, nullptr) != 0;
  } else if (!dehors) {
    ArreteGlissement();
  }
}

void TPaneListe::ArreteGlissement() {
  if (!minuterie_) return;
  ::KillTimer(Hwnd(), kDefilementSouris);
  minuterie_ = false;
}

void TPaneListe::PasDeGlissement() {
  if (::GetCapture() != Hwnd()) {
    ArreteGlissement();
    return;
  }
  editeur_->PlaceCurseur(editeur_->PositionA(glisse_.x, glisse_.y), true);
}

// ---------------------------------------------------------------------------
// The context menu: the edit commands, each enabled when it can act.

UINT TPaneListe::IdMenu(edition::TAction action) {
  return static_cast<UINT>(action) + 1;
}

HMENU TPaneListe::MenuContextuel() const {
  const bool plein = ::IsClipboardFormatAvailable(CF_UNICODETEXT) != 0;
  HMENU menu = ::CreatePopupMenu();
  for (const edition::TCommande& commande : edition::kCommandes) {
    if (commande.separateurAvant) ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    const bool active = edition::EstActive(commande.action, *editeur_, plein);
    ::AppendMenuW(menu, MF_STRING | (active ? MF_ENABLED : MF_GRAYED), IdMenu(commande.action),
                  VersUtf16(commande.libelle).c_str());
  }
  return menu;
}

void TPaneListe::CommandeMenu(UINT commande) {
  for (const edition::TCommande& c : edition::kCommandes) {
    if (IdMenu(c.action) == commande) edition::Execute(c.action, *editeur_);
  }
}

// At the mouse, or below the caret for the keyboard's menu key.
void TPaneListe::MontreMenu(LPARAM l) {
  POINT point{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  if (l == -1) {
    const TEditeurListe::TRectangle r = editeur_->RectangleCurseur();
    point = {r.x, r.y + r.hauteur};
    ::ClientToScreen(Hwnd(), &point);
  }
  HMENU menu = MenuContextuel();
  const UINT choisi = static_cast<UINT>(::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON,
                                                         point.x, point.y, 0, Hwnd(), nullptr));
  ::DestroyMenu(menu);
  CommandeMenu(choisi);
}

// ---------------------------------------------------------------------------
// Reading the pane from outside

LRESULT TPaneListe::Texte(WPARAM taille, LPARAM tampon) const {
  auto* sortie = reinterpret_cast<wchar_t*>(tampon);
  if (sortie == nullptr || taille == 0) return 0;
  const std::string& texte = Liste().Text();
  const std::size_t n = std::min<std::size_t>(texte.size(), taille - 1);
  cp1252::EcritUtf16(std::string_view(texte).substr(0, n), sortie);
  sortie[n] = L'\0';
  return static_cast<LRESULT>(n);
}

LRESULT TPaneListe::Selection(WPARAM debut, LPARAM fin) const {
  const auto d = static_cast<DWORD>(std::min<std::size_t>(editeur_->DebutSelection(), 0xFFFFFFFF));
  const auto f = static_cast<DWORD>(std::min<std::size_t>(editeur_->FinSelection(), 0xFFFFFFFF));
  if (debut != 0) *reinterpret_cast<DWORD*>(debut) = d;
  if (fin != 0) *reinterpret_cast<DWORD*>(fin) = f;
  return f > 0xFFFF ? -1 : MAKELRESULT(d, f);
}

// ---------------------------------------------------------------------------
// The window procedure: each message the pane handles is bound to what it
// does where it is mapped.

LRESULT TPaneListe::ProcedureFenetre(UINT message, WPARAM w, LPARAM l) {
  using P = TPaneListe&;
  static const TGestionnaire<TPaneListe> kGestionnaires[] = {
      {WM_PAINT, [](P p, WPARAM, LPARAM) { p.Peint(); }},
      {WM_ERASEBKGND, nullptr, [](P, WPARAM, LPARAM) { return LRESULT{1}; }},  // Peint fills it
      {WM_SIZE, [](P p, WPARAM, LPARAM) { p.ClientChange(); }},
      {kRedimensionne, [](P p, WPARAM, LPARAM) { p.RedimensionnePrevu(); }},
      {kRafraichit, [](P p, WPARAM, LPARAM) { p.RafraichitPrevu(); }},
      {WM_SETFONT, [](P p, WPARAM w, LPARAM l) { p.ChangePolice(w, l); }},
      {WM_GETFONT, nullptr,
       [](P p, WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(p.police_); }},
      {WM_VSCROLL, [](P p, WPARAM w, LPARAM) { p.Defilement(SB_VERT, LOWORD(w)); }},
      {WM_HSCROLL, [](P p, WPARAM w, LPARAM) { p.Defilement(SB_HORZ, LOWORD(w)); }},
      {WM_MOUSEWHEEL, [](P p, WPARAM w, LPARAM) { p.Molette(GET_WHEEL_DELTA_WPARAM(w)); }},
      {WM_GETDLGCODE, nullptr,
       [](P p, WPARAM, LPARAM l) { return p.CodeDialogue(reinterpret_cast<const MSG*>(l)); }},
      {WM_GETTEXTLENGTH, nullptr,
       [](P p, WPARAM, LPARAM) { return static_cast<LRESULT>(p.Liste().Text().size()); }},
      {WM_GETTEXT, nullptr, [](P p, WPARAM w, LPARAM l) { return p.Texte(w, l); }},
      {EM_GETSEL, nullptr, [](P p, WPARAM w, LPARAM l) { return p.Selection(w, l); }},
      {WM_KEYDOWN, nullptr,
       [](P p, WPARAM w, LPARAM l) { return p.ToucheEnfoncee(WM_KEYDOWN, w, l); }},
      {WM_SYSKEYDOWN, nullptr,
       [](P p, WPARAM w, LPARAM l) { return p.ToucheEnfoncee(WM_SYSKEYDOWN, w, l); }},
      {WM_SYSCHAR, nullptr, [](P p, WPARAM w, LPARAM l) { return p.CaractereSysteme(w, l); }},
      {WM_CHAR, [](P p, WPARAM w, LPARAM) { p.Caractere(static_cast<wchar_t>(w)); }},
      {WM_SETFOCUS, [](P p, WPARAM, LPARAM) { p.Focus(true); }},
      {WM_KILLFOCUS, [](P p, WPARAM, LPARAM) { p.Focus(false); }},
      {WM_LBUTTONDOWN, [](P p, WPARAM w, LPARAM l) { p.Souris(WM_LBUTTONDOWN, w, l); }},
      {WM_LBUTTONDBLCLK, [](P p, WPARAM w, LPARAM l) { p.Souris(WM_LBUTTONDBLCLK, w, l); }},
      {WM_MOUSEMOVE, [](P p, WPARAM w, LPARAM l) { p.Souris(WM_MOUSEMOVE, w, l); }},
      {WM_LBUTTONUP, [](P p, WPARAM, LPARAM) { p.BoutonRelache(); }},
      {WM_CAPTURECHANGED, [](P p, WPARAM, LPARAM) { p.ArreteGlissement(); }},
      {WM_CONTEXTMENU, [](P p, WPARAM, LPARAM l) { p.MontreMenu(l); }},
      {WM_TIMER, [](P p, WPARAM w, LPARAM) { p.Minuterie(w); }},
      {WM_GETOBJECT, nullptr, [](P p, WPARAM w, LPARAM l) { return p.Objet(w, l); }},
      {TAccessibilitePane::kAnnonce, [](P p, WPARAM, LPARAM) { p.accessibilite_.Annonce(); }},
  };
  if (const std::optional<LRESULT> reponse =
          Traite<TPaneListe>(kGestionnaires, *this, message, w, l)) {
    return *reponse;
  }
  return TWnd::ProcedureFenetre(message, w, l);
}

// A resize while the scroll bars are being set is handed to the editor at
// the next turn (kRedimensionne).
void TPaneListe::ClientChange() {
  MesureClient();
  if (!dansBarres_) {
    editeur_->Redimensionne();
  } else if (!redimensionnePrevu_) {
    redimensionnePrevu_ = true;
    ::PostMessageW(Hwnd(), kRedimensionne, 0, 0);
  }
  ::InvalidateRect(Hwnd(), nullptr, FALSE);
}

void TPaneListe::RedimensionnePrevu() {
  redimensionnePrevu_ = false;
  editeur_->Redimensionne();
}

void TPaneListe::RafraichitPrevu() {
  rafraichissementPrevu_ = false;
  editeur_->Rafraichit();
}

void TPaneListe::ChangePolice(WPARAM police, LPARAM repeint) {
  police_ = reinterpret_cast<HFONT>(police);
  editeur_->PoliceChangee();
  if (repeint) ::InvalidateRect(Hwnd(), nullptr, FALSE);
}

// A key the pane's table does not take goes to the system's default
// handling (Alt+F4, F10...). The character the system makes of a key with
// Alt that the table took is typed nowhere (CaractereSysteme).
LRESULT TPaneListe::ToucheEnfoncee(UINT message, WPARAM w, LPARAM l) {
  const bool prise = Touche(static_cast<UINT>(w));
  if (message == WM_SYSKEYDOWN) systemePrise_ = prise;
  return prise ? 0 : Defaut(message, w, l);
}

LRESULT TPaneListe::CaractereSysteme(WPARAM w, LPARAM l) {
  if (systemePrise_) {
    systemePrise_ = false;
    return 0;
  }
  return Defaut(WM_SYSCHAR, w, l);
}

void TPaneListe::BoutonRelache() {
  if (::GetCapture() == Hwnd()) ::ReleaseCapture();
  ArreteGlissement();
}

void TPaneListe::Minuterie(WPARAM minuterie) {
  if (minuterie == kDefilementSouris) PasDeGlissement();
}

// The client area's object is the pane's own; the system answers the others.
LRESULT TPaneListe::Objet(WPARAM w, LPARAM l) {
  if (static_cast<DWORD>(l) != static_cast<DWORD>(OBJID_CLIENT)) return Defaut(WM_GETOBJECT, w, l);
  return accessibilite_.Repond(w);
}

}  // namespace vorsil::win32
