#include "win32/VorsilUnit1.h"

#include <commctrl.h>

#include "Chemins.h"
#include "DescriptionFenetre.h"
#include "Police.h"
#include "Ppp.h"
#include "Texte.h"
#include "win32/VorsilUnitAide.h"

namespace vorsil::win32 {

namespace {

const wchar_t kClasse[] = L"TForm1";
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// Sent to a window of a process aware of each screen's dots per inch when
// they change under it; the system's headers of older SDKs lack it.
constexpr UINT kPppChange = 0x02E0;  // WM_DPICHANGED

TPlace EnPlace(const disposition::TRect& r) {
  return {r.x, r.y, r.largeur, r.hauteur};
}

// A control of the kind `genre` for a row of the table.
std::unique_ptr<TWnd> NouveauControle(description::TGenre genre) {
  using G = description::TGenre;
  switch (genre) {
    case G::kBouton:
    case G::kBoutonAide:
      return std::make_unique<TBouton>();
    case G::kPanneau:
      return std::make_unique<TPanneau>();
    case G::kChamp:
      return std::make_unique<TChampTexte>();
    case G::kPane:
      return std::make_unique<TPaneListe>();
    case G::kSeparateur:
      return std::make_unique<TSeparateur>();
    case G::kEtiquette:
      return std::make_unique<TLibelle>();
    case G::kMemo:
      break;
  }
  return std::make_unique<TWnd>();
}

}  // namespace

TForm1::TForm1(TFormAide& aide) : aide_(aide) {}

TForm1::~TForm1() = default;

// The outer rectangle for the stored client size at the window's count.
RECT TForm1::Rectangle() const {
  const RECT client{0, 0, disposition::AEchelle(disposition::kLargeurClient, ppp_),
                    disposition::AEchelle(disposition::kHauteurClient, ppp_)};
  return RectangleFenetre(client, kStyle, WS_EX_CONTROLPARENT, ppp_);
}

void TForm1::CreeFenetre() {
  Enregistre(kClasse, ::LoadCursorW(nullptr, IDC_ARROW),
             reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
  ppp_ = PppDe(nullptr);
  RECT r = Rectangle();
  const description::TFenetre& fenetre = description::kForm1;
  Cree({.classe = kClasse,
        .texte = fenetre.titre,
        .place = {fenetre.place.x, fenetre.place.y, r.right - r.left, r.bottom - r.top},
        .style = kStyle,
        .styleEtendu = WS_EX_CONTROLPARENT,
        .police = PoliceFenetre(ppp_)});
  if (const int ppp = PppDe(Hwnd()); ppp != ppp_) {
    ppp_ = ppp;  // the window is on a screen of its own count
    r = Rectangle();
    ::SetWindowPos(Hwnd(), nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  largeurListe_ = disposition::AEchelle(disposition::kLargeurListeInitiale, ppp_);
  CreeControles();
  Label1.OnLargeur = [this](int largeur) { PlaceLabel2(largeur); };
  RelieSeparateur();
  CreeInfobulles();
  dialogue_.SetProprietaire(Hwnd());
  boite_.SetProprietaire(Hwnd());
  pompe_.SetDialogue(Hwnd());
  logique_ = std::make_unique<vorsil::TLogiqueFenetre>(
      vorsil::TCoquille{dialogue_, boite_, Label1, Label2, pompe_, aide_});
  logique_->OnFermeture = [this] { ::PostMessageW(Hwnd(), WM_CLOSE, 0, 0); };
  RichEdit1.SetEditeur(logique_->RichEdit1);
  RichEdit2.SetEditeur(logique_->RichEdit2);
  Relie();
  focus_ = ButtonErtablissementDeLaListe.Hwnd();
}

// The window's children are created in the table's order, which is the
// tab order: the dialog manager walks them in that order.
void TForm1::CreeControles() {
  TrouveChamps();
  for (std::size_t i = 0; i < description::kControles.size(); ++i) {
    const description::TControle& c = description::kControles[i];
    HWND parent = c.parent.empty() ? Hwnd() : controles_[description::Indice(c.parent)]->Hwnd();
    controles_[i]->CreeControle({.parent = parent,
                                 .texte = c.texte,
                                 .place = EnPlace(disposition::AEchelle(c.place, ppp_)),
                                 .id = c.id,
                                 .police = PoliceFenetre(ppp_)});
    if (auto* pane = dynamic_cast<TPaneListe*>(controles_[i]))
      pane->SetNomAccessible(c.nomAccessible);
    if (auto* champ = dynamic_cast<TChampTexte*>(controles_[i]))
      champ->SetNomAccessible(c.nomAccessible);
    if (c.genre == description::TGenre::kBoutonAide) ImageAide(i);
  }
}

// The help button's picture, at the window's count.
void TForm1::ImageAide(std::size_t indice) {
  if (auto* bouton = dynamic_cast<TBouton*>(controles_[indice])) {
    bouton->ImageAide(CoteImageAide(ppp_), LargeurImageAide(ppp_) - CoteImageAide(ppp_));
  }
}

// Each field at the place of the table's control that bears its name.
#define VORSIL_CHAMP(champ) controles_[description::Indice(#champ)] = &champ;

// The fields are the controls the shell and the logic use by name; a row
// of the table without one gets a control of its kind, owned here.
void TForm1::TrouveChamps() {
  controles_.assign(description::kControles.size(), nullptr);
  VORSIL_CHAMPS_FORM1(VORSIL_CHAMP)
  for (std::size_t i = 0; i < controles_.size(); ++i) {
    if (controles_[i] != nullptr) continue;
    propres_.push_back(NouveauControle(description::kControles[i].genre));
    controles_[i] = propres_.back().get();
  }
}

#undef VORSIL_CHAMP

void TForm1::RelieSeparateur() {
  Panel2.OnResize = [this](int, int) { AgencePanneaux(); };
  Splitter1.OnGlisse = [this](int gauche) {
    RECT r;
    ::GetClientRect(Panel2.Hwnd(), &r);
    largeurListe_ = disposition::LargeurListeGlissee(gauche - 1, r.right, ppp_);
    AgencePanneaux();
  };
}

// One tooltip control, with a tool for each control of the table that has one.
void TForm1::CreeInfobulles() {
  infobulle_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                 WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Hwnd(), nullptr,
                                 ::GetModuleHandleW(nullptr), nullptr);
  if (infobulle_ == nullptr) return;
  ::SendMessageW(infobulle_, WM_SETFONT, reinterpret_cast<WPARAM>(PoliceFenetre(ppp_)), 0);
  for (std::size_t i = 0; i < description::kControles.size(); ++i) {
    if (description::kControles[i].infobulle.empty()) continue;
    std::wstring large = VersUtf16(description::kControles[i].infobulle);
    TTTOOLINFOW outil{};
    outil.cbSize = sizeof(outil);
    outil.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    outil.hwnd = Hwnd();
    outil.uId = reinterpret_cast<UINT_PTR>(controles_[i]->Hwnd());
    outil.lpszText = large.data();
    ::SendMessageW(infobulle_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&outil));
  }
}

// Each button of the table runs the handler the logic gives for its name.
void TForm1::Relie() {
  for (std::size_t i = 0; i < description::kControles.size(); ++i) {
    const description::TControle& c = description::kControles[i];
    if (auto* bouton = dynamic_cast<TBouton*>(controles_[i])) {
      bouton->OnClick = logique_->Clic(c.nom, [this] { return Edit1.Text(); });
    }
  }
}

// FormShow runs here, before the window first paints, whatever the show
// command: the system sends no WM_SHOWWINDOW for a window started
// maximised or minimised.
void TForm1::Montre(int commandeAffichage) {
  FormShow();
  ::ShowWindow(Hwnd(), commandeAffichage);
  ::UpdateWindow(Hwnd());
}

// The shell's window is shown: the logic gets the program's folder, in
// the file system's code page.
void TForm1::FormShow() {
  std::wstring chemin(32768, L'\0');
  chemin.resize(::GetModuleFileNameW(nullptr, chemin.data(), static_cast<DWORD>(chemin.size())));
  logique_->FormShow(vorsil::DossierDuProgramme(CheminHote(chemin)));
}

// The window's children that follow its edges take their places from the
// table's anchors.
void TForm1::Agence(int largeur, int hauteur) {
  for (std::size_t i = 0; i < description::kControles.size(); ++i) {
    const description::TControle& c = description::kControles[i];
    if (!c.parent.empty() || c.ancres == description::kAncresParDefaut) continue;
    controles_[i]->Place(EnPlace(description::PlaceAncree(c, largeur, hauteur, ppp_)));
  }
}

// The panes inside Panel2; a panel too narrow for the list pane's width
// and 30 pixels of results narrows the list pane, which takes its width
// back when the panel widens again.
void TForm1::AgencePanneaux() {
  RECT r;
  ::GetClientRect(Panel2.Hwnd(), &r);
  const disposition::TRect panneau{0, 0, r.right, r.bottom};
  const int liste = disposition::LargeurListeGlissee(largeurListe_, r.right, ppp_);
  RichEdit1.Place(EnPlace(disposition::RichEdit1(panneau, liste)));
  Splitter1.Place(EnPlace(disposition::Splitter1(panneau, liste, ppp_)));
  RichEdit2.Place(EnPlace(disposition::RichEdit2(panneau, liste, ppp_)));
}

// Label2 keeps its place while Label1 ends left of it, and moves right of
// Label1 when Label1 grows past it (the status line's rule).
void TForm1::PlaceLabel2(int largeurLabel1) {
  const int y = disposition::AEchelle(description::Controle("Label2").place, ppp_).y;
  ::SetWindowPos(Label2.Hwnd(), nullptr, disposition::GaucheLabel2(largeurLabel1, ppp_), y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The window now shows at `ppp` dots per inch: every control takes the
// font and the place of that count (the panes keep the list pane's width
// in proportion), and the window the rectangle the system proposes.
void TForm1::ChangePpp(int ppp, const RECT* propose) {
  largeurListe_ = ::MulDiv(largeurListe_, ppp, ppp_);
  ppp_ = ppp;
  ReprendControles();
  if (propose != nullptr) {
    ::SetWindowPos(Hwnd(), nullptr, propose->left, propose->top, propose->right - propose->left,
                   propose->bottom - propose->top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  RECT client;
  ::GetClientRect(Hwnd(), &client);
  Agence(client.right, client.bottom);
  AgencePanneaux();
  ::RedrawWindow(Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Every control but the panes (which AgencePanneaux places) at its place
// for the window's count, then each in the font of that count (a label
// then sizes itself to its text in it).
void TForm1::ReprendControles() {
  RECT client;
  ::GetClientRect(Hwnd(), &client);
  for (std::size_t i = 0; i < description::kControles.size(); ++i) {
    const description::TControle& c = description::kControles[i];
    if (c.genre != description::TGenre::kPane && c.genre != description::TGenre::kSeparateur) {
      controles_[i]->Place(EnPlace(description::PlaceAncree(c, client.right, client.bottom, ppp_)));
    }
    ::SendMessageW(controles_[i]->Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(PoliceFenetre(ppp_)),
                   FALSE);
    if (c.genre == description::TGenre::kBoutonAide) ImageAide(i);
  }
  if (infobulle_ != nullptr) {
    ::SendMessageW(infobulle_, WM_SETFONT, reinterpret_cast<WPARAM>(PoliceFenetre(ppp_)), 0);
  }
}

// Enter on a focused push button presses it: the dialog manager asks for
// the default button, and the focused one is it. No button is default
// otherwise.
LRESULT TForm1::BoutonParDefaut() const {
  HWND focus = ::GetFocus();
  if (focus == nullptr || !(::SendMessageW(focus, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON)) {
    return 0;
  }
  return MAKELRESULT(::GetDlgCtrlID(focus), DC_HASDEFID);
}

// What a dialog does for WM_NEXTDLGCTL: the next (or previous) tab stop,
// or the given control, takes the focus; an edit field's text is selected.
void TForm1::TabulationSuivante(WPARAM w, LPARAM l) {
  HWND cible =
      l != 0 ? reinterpret_cast<HWND>(w) : ::GetNextDlgTabItem(Hwnd(), ::GetFocus(), w != 0);
  if (cible == nullptr) return;
  ::SetFocus(cible);
  if (::SendMessageW(cible, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
    ::SendMessageW(cible, EM_SETSEL, 0, -1);
  }
}

// Each message the window handles goes to its handler.
LRESULT TForm1::ProcedureFenetre(UINT message, WPARAM w, LPARAM l) {
  using F = TForm1&;
  static const TGestionnaire<TForm1> kGestionnaires[] = {
      {WM_SIZE, [](F f, WPARAM, LPARAM l) { f.Agence(LOWORD(l), HIWORD(l)); }},
      {WM_ACTIVATE, [](F f, WPARAM w, LPARAM) { f.Active(LOWORD(w) != WA_INACTIVE); }},
      {DM_GETDEFID, nullptr, [](F f, WPARAM, LPARAM) { return f.BoutonParDefaut(); }},
      {WM_NEXTDLGCTL, [](F f, WPARAM w, LPARAM l) { f.TabulationSuivante(w, l); }},
      {WM_CLOSE, [](F f, WPARAM, LPARAM) { f.FermetureDemandee(); }},
      {WM_DESTROY, [](F, WPARAM, LPARAM) { ::PostQuitMessage(0); }},
      // The new count is the same in both directions: the vertical one is taken.
      {kPppChange,
       [](F f, WPARAM w, LPARAM l) { f.ChangePpp(HIWORD(w), reinterpret_cast<const RECT*>(l)); }},
  };
  if (const std::optional<LRESULT> reponse = Traite<TForm1>(kGestionnaires, *this, message, w, l)) {
    return *reponse;
  }
  return TWnd::ProcedureFenetre(message, w, l);
}

// The focus goes back, when the window is active again, to the control
// that had it when the window was left.
void TForm1::Active(bool active) {
  if (!active) {
    focus_ = ::GetFocus();
  } else if (focus_ != nullptr && ::IsWindow(focus_)) {
    ::SetFocus(focus_);
  }
}

// A close asked for during a build waits for its end (FormCloseQuery).
void TForm1::FermetureDemandee() {
  if (logique_->FormCloseQuery()) ::DestroyWindow(Hwnd());
}

}  // namespace vorsil::win32
