#include "VorsilUnit1.h"

#include <commctrl.h>

#include "Chemins.h"
#include "Identifiants.h"
#include "Plateforme.h"
#include "Police.h"
#include "Texte.h"
#include "VorsilUnitAide.h"

namespace vorsil::win32 {

namespace {

const wchar_t kClasse[] = L"TForm1";
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

TPlace EnPlace(const disposition::TRect& r) {
  return {r.x, r.y, r.largeur, r.hauteur};
}

TCreation Controle(HWND parent, int id, TPlace place, std::string_view texte = {}) {
  return {.parent = parent, .texte = texte, .place = place, .id = id, .police = PoliceFenetre()};
}

}  // namespace

TForm1::TForm1(TFormAide& aide)
    : systeme_(vorsil::SystemeListageHote()),
      ouvreur_(vorsil::OuvreurFichiersHote()),
      aide_(aide) {}

TForm1::~TForm1() = default;

void TForm1::CreeFenetre() {
  Enregistre(kClasse, ::LoadCursorW(nullptr, IDC_ARROW),
             reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
  RECT r{0, 0, disposition::kLargeurClient, disposition::kHauteurClient};
  ::AdjustWindowRectEx(&r, kStyle, FALSE, WS_EX_CONTROLPARENT);
  Cree({.classe = kClasse,
        .texte = "Form1",
        .place = {192, 107, r.right - r.left, r.bottom - r.top},
        .style = kStyle,
        .styleEtendu = WS_EX_CONTROLPARENT,
        .police = PoliceFenetre()});
  CreeBoutons();
  CreePanneauRecherche();
  CreePanneauListes();
  CreeStatut();
  CreeInfobulles();
  dialogue_.SetProprietaire(Hwnd());
  boite_.SetProprietaire(Hwnd());
  pompe_.SetDialogue(Hwnd());
  logique_ = std::make_unique<vorsil::TLogiqueFenetre>(
      vorsil::TCoquille{dialogue_, boite_, Label1, Label2, pompe_, aide_}, *systeme_, *ouvreur_);
  logique_->OnFermeture = [this] { ::PostMessageW(Hwnd(), WM_CLOSE, 0, 0); };
  RichEdit1.SetEditeur(logique_->RichEdit1);
  RichEdit2.SetEditeur(logique_->RichEdit2);
  Relie();
  focus_ = ButtonErtablissementDeLaListe.Hwnd();
}

// The window's children are created in tab order: the dialog manager
// walks them in that order.
void TForm1::CreeBoutons() {
  HWND f = Hwnd();
  ButtonErtablissementDeLaListe.CreeBouton(
      Controle(f, id::ButtonErtablissementDeLaListe, {16, 8, 321, 25},
               "Etablissement de la liste des API \xE0 partir des sources Delphi"));
  BitBtnAuverLaListe.CreeBouton(Controle(f, id::BitBtnAuverLaListe, {16, 32, 321, 25},
                                         "Sauver la liste des API dans un fichier"));
}

void TForm1::CreePanneauRecherche() {
  Panel1.CreePanneau(Controle(Hwnd(), id::Panel1, {344, 8, 321, 41}));
  BitBtnChercheUnit.CreeBouton(Controle(Panel1.Hwnd(), id::BitBtnChercheUnit, {8, 4, 169, 25},
                                        "Trouver l'unit de la fonction API : "));
  Edit1.CreeChamp(Controle(Panel1.Hwnd(), id::Edit1, {184, 4, 121, 21}, "ShellExecute"));
}

void TForm1::CreePanneauListes() {
  Panel2.CreePanneau(Controle(
      Hwnd(), id::Panel2,
      EnPlace(disposition::Panel2(disposition::kLargeurClient, disposition::kHauteurClient))));
  HWND p = Panel2.Hwnd();
  const disposition::TRect panneau =
      disposition::Panel2(disposition::kLargeurClient, disposition::kHauteurClient);
  RichEdit1.CreePane(
      Controle(p, id::RichEdit1, EnPlace(disposition::RichEdit1(panneau, largeurListe_))));
  Splitter1.CreeSeparateur(
      Controle(p, id::Splitter1, EnPlace(disposition::Splitter1(panneau, largeurListe_))));
  RichEdit2.CreePane(
      Controle(p, id::RichEdit2, EnPlace(disposition::RichEdit2(panneau, largeurListe_))));
  Panel2.OnResize = [this](int, int) { DisposePanneaux(); };
  Splitter1.OnGlisse = [this](int gauche) {
    RECT r;
    ::GetClientRect(Panel2.Hwnd(), &r);
    largeurListe_ = disposition::LargeurListeGlissee(gauche - 1, r.right);
    DisposePanneaux();
  };
}

void TForm1::CreeStatut() {
  HWND f = Hwnd();
  BitBtnChargerUneListe.CreeBouton(Controle(f, id::BitBtnChargerUneListe, {16, 56, 321, 25},
                                            "Charger une liste des API \xE0 partir d'un fichier"));
  Panel3.CreePanneau(Controle(
      f, id::Panel3,
      EnPlace(disposition::Panel3(disposition::kLargeurClient, disposition::kHauteurClient))));
  Label2.CreeEtiquette(Controle(Panel3.Hwnd(), id::Label2, {96, 12, 32, 13}, "Label2"));
  Label1.CreeEtiquette(Controle(Panel3.Hwnd(), id::Label1, {16, 12, 32, 13}, "Label1"));
  ButtonEffacerLaListe.CreeBouton(
      Controle(f, id::ButtonEffacerLaListe, {344, 56, 137, 25}, "Efface la liste des API"));
  BitBtn1.CreeBouton(Controle(f, id::BitBtn1, {504, 56, 75, 25}, "&Aide"));
  BitBtn1.ImageAide();
}

// One tooltip control, with a tool for each of the two buttons that have one.
void TForm1::CreeInfobulles() {
  infobulle_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                 WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Hwnd(), nullptr,
                                 ::GetModuleHandleW(nullptr), nullptr);
  if (infobulle_ == nullptr) return;
  ::SendMessageW(infobulle_, WM_SETFONT, reinterpret_cast<WPARAM>(PoliceFenetre()), 0);
  auto ajoute = [this](const TBouton& bouton, std::string_view texte) {
    std::wstring large = VersUtf16(texte);
    TTTOOLINFOW outil{};
    outil.cbSize = sizeof(outil);
    outil.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    outil.hwnd = Hwnd();
    outil.uId = reinterpret_cast<UINT_PTR>(bouton.Hwnd());
    outil.lpszText = large.data();
    ::SendMessageW(infobulle_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&outil));
  };
  ajoute(ButtonErtablissementDeLaListe,
         "Si vous n'avez pas les sources, utilisez le bouton Charger une liste des API \xE0 "
         "partir d'un fichier");
  ajoute(BitBtnChargerUneListe, "Un fichier Vorsil.txt est fourni avec le programme");
}

void TForm1::Relie() {
  vorsil::TLogiqueFenetre& c = *logique_;
  ButtonErtablissementDeLaListe.OnClick = [&c] { c.ButtonErtablissementDeLaListeClick(); };
  BitBtnAuverLaListe.OnClick = [&c] { c.BitBtnAuverLaListeClick(); };
  BitBtnChercheUnit.OnClick = [this, &c] { c.BitBtnChercheUnitClick(Edit1.Text()); };
  BitBtnChargerUneListe.OnClick = [&c] { c.BitBtnChargerUneListeClick(); };
  ButtonEffacerLaListe.OnClick = [&c] { c.ButtonEffacerLaListeClick(); };
  BitBtn1.OnClick = [&c] { c.BitBtn1Click(); };
}

void TForm1::Montre(int commandeAffichage) {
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

void TForm1::Dispose(int largeur, int hauteur) {
  Panel2.Place(EnPlace(disposition::Panel2(largeur, hauteur)));
  Panel3.Place(EnPlace(disposition::Panel3(largeur, hauteur)));
}

// The panes inside Panel2; a panel too narrow for the list pane's width
// and 30 pixels of results narrows the list pane, which takes its width
// back when the panel widens again.
void TForm1::DisposePanneaux() {
  RECT r;
  ::GetClientRect(Panel2.Hwnd(), &r);
  const disposition::TRect panneau{0, 0, r.right, r.bottom};
  const int liste = disposition::LargeurListeGlissee(largeurListe_, r.right);
  RichEdit1.Place(EnPlace(disposition::RichEdit1(panneau, liste)));
  Splitter1.Place(EnPlace(disposition::Splitter1(panneau, liste)));
  RichEdit2.Place(EnPlace(disposition::RichEdit2(panneau, liste)));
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

LRESULT TForm1::ProcedureFenetre(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_SIZE:
      Dispose(LOWORD(l), HIWORD(l));
      return 0;
    case WM_SHOWWINDOW:
      if (w) FormShow();
      return Defaut(message, w, l);
    case WM_ACTIVATE:
      if (LOWORD(w) == WA_INACTIVE) {
        focus_ = ::GetFocus();
      } else if (focus_ != nullptr && ::IsWindow(focus_)) {
        ::SetFocus(focus_);
      }
      return 0;
    case DM_GETDEFID:
      return BoutonParDefaut();
    case WM_NEXTDLGCTL:
      TabulationSuivante(w, l);
      return 0;
    case WM_CLOSE:
      if (logique_->FormCloseQuery()) ::DestroyWindow(Hwnd());
      return 0;
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
    default:
      return TWnd::ProcedureFenetre(message, w, l);
  }
}

}  // namespace vorsil::win32
