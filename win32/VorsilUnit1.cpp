#include "VorsilUnit1.h"

#include <commctrl.h>

#include "Disposition.h"
#include "Identifiants.h"
#include "Police.h"
#include "Texte.h"
#include "VorsilUnitAide.h"

namespace vorsil::win32 {

namespace {

const wchar_t kClasse[] = L"TForm1";
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

TCreation Controle(HWND parent, int id, TPlace place, std::string_view texte = {}) {
  return {.parent = parent, .texte = texte, .place = place, .id = id, .police = PoliceFenetre()};
}

}  // namespace

TForm1::TForm1(TFormAide& aide) : aide_(aide) {}

TForm1::~TForm1() = default;

void TForm1::CreeFenetre() {
  Enregistre(kClasse, ::LoadCursorW(nullptr, IDC_ARROW),
             reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
  RECT r{0, 0, 823, 676};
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
  commandes_ = std::make_unique<TCommandesFenetre>(
      TElementsFenetre{.fenetre = Hwnd(),
                       .OpenDialog1 = &OpenDialog1,
                       .SaveDialog1 = &SaveDialog1,
                       .OpenDialog2 = &OpenDialog2,
                       .Edit1 = &Edit1,
                       .RichEdit1 = &RichEdit1,
                       .RichEdit2 = &RichEdit2,
                       .Label1 = &Label1,
                       .Label2 = &Label2,
                       .MontreAide = [this] { aide_.Montre(); }});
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
  Panel2.CreePanneau(Controle(Hwnd(), id::Panel2, {16, 120, 799, 512}));
  HWND p = Panel2.Hwnd();
  RichEdit1.CreePane(Controle(p, id::RichEdit1, {1, 1, 385, 510}));
  Splitter1.CreeSeparateur(Controle(p, id::Splitter1, {386, 1, 7, 510}));
  RichEdit2.CreePane(Controle(p, id::RichEdit2, {393, 1, 405, 510}));
  Panel2.OnResize = [this](int, int) { DisposePanneaux(); };
  Splitter1.OnGlisse = [this](int gauche) {
    RECT r;
    ::GetClientRect(Panel2.Hwnd(), &r);
    largeurListe_ = disposition::LargeurGlissee(r.right, gauche);
    DisposePanneaux();
  };
}

void TForm1::CreeStatut() {
  HWND f = Hwnd();
  BitBtnChargerUneListe.CreeBouton(Controle(f, id::BitBtnChargerUneListe, {16, 56, 321, 25},
                                            "Charger une liste des API \xE0 partir d'un fichier"));
  Panel3.CreePanneau(Controle(f, id::Panel3, {16, 639, 799, 36}));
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
  TCommandesFenetre& c = *commandes_;
  ButtonErtablissementDeLaListe.OnClick = [&c] { c.Construction(); };
  BitBtnAuverLaListe.OnClick = [&c] { c.BitBtnAuverLaListeClick(); };
  BitBtnChercheUnit.OnClick = [&c] { c.BitBtnChercheUnitClick(); };
  BitBtnChargerUneListe.OnClick = [&c] { c.BitBtnChargerUneListeClick(); };
  ButtonEffacerLaListe.OnClick = [&c] { c.ButtonEffacerLaListeClick(); };
  BitBtn1.OnClick = [&c] { c.BitBtn1Click(); };
}

void TForm1::Montre(int commandeAffichage) {
  ::ShowWindow(Hwnd(), commandeAffichage);
  ::UpdateWindow(Hwnd());
}

void TForm1::Dispose(int largeur, int hauteur) {
  Panel2.Place(disposition::Panel2(largeur, hauteur));
  Panel3.Place(disposition::Panel3(largeur, hauteur));
}

void TForm1::DisposePanneaux() {
  RECT r;
  ::GetClientRect(Panel2.Hwnd(), &r);
  const disposition::TPanneaux p = disposition::Panneaux(r.right, r.bottom, largeurListe_);
  RichEdit1.Place(p.liste);
  Splitter1.Place(p.separateur);
  RichEdit2.Place(p.resultats);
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
      if (w) commandes_->FormShow();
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
      if (commandes_->DemandeFermeture()) ::DestroyWindow(Hwnd());
      return 0;
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
    default:
      return TWnd::ProcedureFenetre(message, w, l);
  }
}

}  // namespace vorsil::win32
