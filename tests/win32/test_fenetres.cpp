#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Bouton.h"
#include "ChampTexte.h"
#include "CoquilleWin32.h"
#include "Libelle.h"
#include "Panneau.h"
#include "Police.h"
#include "win32/BoiteErreur.h"
#include "win32/PaneListe.h"
#include "win32/VorsilUnitAide.h"

namespace vorsil::win32 {
namespace {

// A hidden top window holding a panel, with a button in the panel, a pane,
// a label and an edit field; what the boundary shows is recorded.
class Fenetres : public ::testing::Test {
 protected:
  class THaut : public TWnd {};

  void SetUp() override {
    // The replacement captures this, so the former handler is kept for TearDown to put back before
    // the fixture is gone.
    ancienne_ = BoiteErreur();
    BoiteErreur() = [this](HWND, std::string_view message) { montres.emplace_back(message); };
    TWnd::Enregistre(L"TEssai", nullptr, nullptr);
    haut.Cree({.classe = L"TEssai", .texte = "", .place = {0, 0, 600, 400}, .style = WS_POPUP});
    panneau.CreePanneau({.parent = haut.Hwnd(), .texte = "", .place = {0, 0, 300, 40}, .id = 1});
    bouton.CreeBouton({.parent = panneau.Hwnd(), .texte = "OK", .place = {4, 4, 80, 25}, .id = 2});
    pane.CreePane({.parent = haut.Hwnd(),
                   .texte = "",
                   .place = {0, 50, 300, 200},
                   .id = 3,
                   .police = PoliceFenetre()});
    etiquette.CreeLibelle({.parent = haut.Hwnd(),
                           .texte = "Label1",
                           .place = {0, 260, 32, 13},
                           .id = 4,
                           .police = PoliceFenetre()});
    champ.CreeChamp({.parent = haut.Hwnd(), .texte = "", .place = {0, 280, 120, 21}, .id = 5});
  }
  // Destroying the top window destroys its child windows too, while the C++ objects behind them
  // are still alive. The handler goes back last, so an error shown during the destruction is still
  // recorded.
  void TearDown() override {
    ::DestroyWindow(haut.Hwnd());
    BoiteErreur() = ancienne_;
  }

  static std::wstring TexteDe(HWND h) {
    // WM_GETTEXTLENGTH leaves out the final null, hence the one extra place; WM_GETTEXT returns
    // the count copied, again without it, and the string is cut to that.
    const auto n = static_cast<std::size_t>(::SendMessageW(h, WM_GETTEXTLENGTH, 0, 0));
    std::wstring texte(n + 1, L'\0');
    const auto lus =
        ::SendMessageW(h, WM_GETTEXT, texte.size(), reinterpret_cast<LPARAM>(texte.data()));
    texte.resize(static_cast<std::size_t>(lus));
    return texte;
  }

  // A key pressed in the pane with Shift and Ctrl held as given: the
  // thread's key state, which the pane reads, is set around it.
  // With Alt held, the key comes as the system's (WM_SYSKEYDOWN), followed
  // by the character the system makes of it (WM_SYSCHAR).
  void Touche(UINT touche, bool maj = false, bool ctrl = false, bool alt = false) {
    BYTE etat[256];
    ::GetKeyboardState(etat);
    etat[VK_SHIFT] = maj ? 0x80 : 0;
    etat[VK_CONTROL] = ctrl ? 0x80 : 0;
    etat[VK_MENU] = alt ? 0x80 : 0;
    ::SetKeyboardState(etat);
    ::SendMessageW(pane.Hwnd(), alt ? WM_SYSKEYDOWN : WM_KEYDOWN, touche, 0);
    if (alt) ::SendMessageW(pane.Hwnd(), WM_SYSCHAR, ::MapVirtualKeyW(touche, MAPVK_VK_TO_CHAR), 0);
    etat[VK_SHIFT] = etat[VK_CONTROL] = etat[VK_MENU] = 0;
    ::SetKeyboardState(etat);
  }
  void Tape(std::wstring_view texte) {
    for (const wchar_t c : texte) ::SendMessageW(pane.Hwnd(), WM_CHAR, c, 0);
  }
  // The left button pressed and released at a point of the pane, or double-clicked.
  void Clique(int x, int y, WPARAM touches = 0, UINT message = WM_LBUTTONDOWN) {
    ::SendMessageW(pane.Hwnd(), message, MK_LBUTTON | touches, MAKELPARAM(x, y));
    ::SendMessageW(pane.Hwnd(), WM_LBUTTONUP, touches, MAKELPARAM(x, y));
  }
  // The point of the pane at `colonne` pixels into display line `ligne`.
  int Y(int ligne) const {
    return TEditeurListe::kMargeHaut + ligne * pane.Editeur().HauteurLigne() + 2;
  }
  std::wstring PressePapiers() {
    std::wstring texte;
    if (!::OpenClipboard(nullptr)) return L"(clipboard not open)";
    if (HANDLE h = ::GetClipboardData(CF_UNICODETEXT); h != nullptr) {
      texte = static_cast<const wchar_t*>(::GlobalLock(h));
      ::GlobalUnlock(h);
    }
    ::CloseClipboard();
    return texte;
  }
  std::pair<DWORD, DWORD> Selection() {
    DWORD debut = 0, fin = 0;
    ::SendMessageW(pane.Hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&debut),
                   reinterpret_cast<LPARAM>(&fin));
    return {debut, fin};
  }

  static int Largeur(HWND h) {
    RECT r;
    ::GetWindowRect(h, &r);
    return r.right - r.left;
  }

  THaut haut;
  TPanneau panneau;
  TBouton bouton;
  TPaneListe pane;
  TLibelle etiquette;
  TChampTexte champ;
  std::vector<std::string> montres;

 private:
  TBoiteErreur ancienne_;
};

// A button notifies its parent of a click: here the panel, not the top window, so the panel has to
// hand it on for OnClick to run.
TEST_F(Fenetres, AClickInsideAPanelReachesTheButtonsHandler) {
  int clics = 0;
  bouton.OnClick = [&] { ++clics; };
  ::SendMessageW(bouton.Hwnd(), BM_CLICK, 0, 0);
  ::SendMessageW(bouton.Hwnd(), BM_CLICK, 0, 0);
  EXPECT_EQ(clics, 2);
  EXPECT_TRUE(montres.empty());
}

TEST_F(Fenetres, AHandlerThatThrowsShowsItsErrorAndTheWindowGoesOn) {
  int clics = 0;
  // The counter goes up before the throw, so the second click returns normally and shows that the
  // button still works. The literal is split because a hex escape takes every hex digit after it,
  // and the next letter, e, is one.
  bouton.OnClick = [&] {
    if (++clics == 1)
      throw std::runtime_error(
          "Impossible de cr\xE9"
          "er le fichier x");
  };
  EXPECT_NO_THROW(::SendMessageW(bouton.Hwnd(), BM_CLICK, 0, 0));
  EXPECT_EQ(montres, std::vector<std::string>{"Impossible de cr\xE9"
                                              "er le fichier x"});
  ::SendMessageW(bouton.Hwnd(), BM_CLICK, 0, 0);
  EXPECT_EQ(clics, 2);
  EXPECT_EQ(montres.size(), 1u);
}

TEST_F(Fenetres, ThePaneAnswersItsListTextThroughTheTable) {
  pane.Liste().Append("Unit a.pas; function A\xE9; external 'x';");
  pane.Liste().Append("Unit b.pas; procedure B; external 'y';");
  EXPECT_EQ(
      TexteDe(pane.Hwnd()),
      L"Unit a.pas; function A\xE9; external 'x';\r\nUnit b.pas; procedure B; external 'y';\r\n");
}

TEST_F(Fenetres, ThePaneScrollsWithinItsLines) {
  pane.Liste().BeginUpdate();
  for (int i = 0; i < 1000; ++i) pane.Liste().Append("Unit u.pas; function F" + std::to_string(i));
  pane.Liste().EndUpdate();
  pane.Editeur().Rafraichit();
  const TEditeurListe& e = pane.Editeur();
  SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
  ASSERT_TRUE(::GetScrollInfo(pane.Hwnd(), SB_VERT, &si));
  EXPECT_EQ(si.nMax, static_cast<int>(pane.Liste().NombreDeLignes()) - 1);
  EXPECT_EQ(si.nPage, static_cast<UINT>(e.LignesPleines()));
  ::SendMessageW(pane.Hwnd(), WM_VSCROLL, SB_BOTTOM, 0);
  // The furthest first line that still fills the pane: with 100 lines and 10 whole ones shown, it
  // would be 90.
  const std::size_t fin =
      pane.Liste().NombreDeLignes() - static_cast<std::size_t>(e.LignesPleines());
  EXPECT_EQ(e.PremiereLigne(), fin);
  ::SendMessageW(pane.Hwnd(), WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(e.PremiereLigne(), fin - 1);
  // GetScrollInfo fills only the fields named in the mask, so the position needs its own request.
  si = SCROLLINFO{sizeof(si), SIF_POS, 0, 0, 0, 0, 0};
  ASSERT_TRUE(::GetScrollInfo(pane.Hwnd(), SB_VERT, &si));
  EXPECT_EQ(si.nPos, static_cast<int>(fin - 1));
  pane.Liste().Clear();
  EXPECT_EQ(e.PremiereLigne(), 0u);
}

TEST_F(Fenetres, APaneTooNarrowForTheArrowsOfItsHorizontalBarShowsNone) {
  pane.Liste().Append(std::string(300, 'x'));
  const std::pair<int, bool> kLargeurs[] = {{30, false}, {120, true}, {30, false}};
  for (const auto& [largeur, barre] : kLargeurs) {
    ::MoveWindow(pane.Hwnd(), 0, 50, largeur, 200, TRUE);
    MSG m;
    while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&m);
    pane.Editeur().Rafraichit();
    EXPECT_EQ((::GetWindowLongW(pane.Hwnd(), GWL_STYLE) & WS_HSCROLL) != 0, barre)
        << largeur << " wide";
  }
}

TEST_F(Fenetres, ThePumpHandlesTheQueueOnlyWhenItsLastFullPassIsTwoMillisecondsOld) {
  using namespace std::chrono_literals;
  TCadence::TInstant maintenant{};
  TPompeWin32 pompe([&] { return maintenant; });
  struct TPas {
    std::chrono::microseconds apres;  // since the start
    wchar_t tape;
    std::string champ;  // the field's text after the pump
  };
  const TPas kPas[] = {{0us, L'a', "a"},       {1000us, L'b', "a"},    {1999us, L'c', "a"},
                       {2000us, L'd', "abcd"}, {2500us, L'e', "abcd"}, {4000us, L'f', "abcdef"}};
  for (const TPas& p : kPas) {
    maintenant = TCadence::TInstant{} + p.apres;
    ::PostMessageW(champ.Hwnd(), WM_CHAR, p.tape, 0);
    pompe.Pompe();
    EXPECT_EQ(champ.Text(), p.champ) << "at " << p.apres.count() << " us";
  }
  MSG m;  // what the last pass left
  while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&m);
}

TEST_F(Fenetres, TypingInThePaneGoesThroughTheTableAndUndoes) {
  Tape(L"Ab\x4E2D\xE9\xD83D\xDE00");
  EXPECT_EQ(pane.Liste().Text(), "Ab?\xE9?");
  Touche(VK_RETURN);  // each key, then the character the system makes of it
  Tape(L"\r");
  Tape(L"xy");
  Touche(VK_BACK);
  Tape(L"\b");
  Tape(L"\x01\x1B\t");  // Ctrl+A's character, Escape and Tab type nothing
  EXPECT_EQ(pane.Liste().Text(), "Ab?\xE9?\r\nx");
  EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{8, 8}));
  Touche('Z', false, true);
  EXPECT_EQ(pane.Liste().Text(), "Ab?\xE9?\r\nxy");
  Touche('Y', false, true);
  EXPECT_EQ(pane.Liste().Text(), "Ab?\xE9?\r\nx");
  Touche(VK_HOME, false, true);
  Touche(VK_DELETE);
  EXPECT_EQ(pane.Liste().Text(), "b?\xE9?\r\nx");
}

// The keys of the other desktop's conventions reach the table too.
TEST_F(Fenetres, InsertCopiesAndPastesAndAltBackspaceUndoes) {
  Tape(L"ab");
  Touche(VK_HOME, true);
  Touche(VK_INSERT, false, true);
  EXPECT_EQ(PressePapiers(), L"ab");
  Touche(VK_END);
  Touche(VK_INSERT, true);
  EXPECT_EQ(pane.Liste().Text(), "abab");
  Touche(VK_BACK, false, false, true);
  EXPECT_EQ(pane.Liste().Text(), "ab");
  Touche(VK_BACK, true, false, true);
  EXPECT_EQ(pane.Liste().Text(), "abab");
}

TEST_F(Fenetres, ShiftAndCtrlMoveAndSelectAndTheClipboardCarriesTheText) {
  pane.Liste().Append("Unit a.pas; function A\xE9;");
  pane.Liste().Append("Unit b.pas; procedure B;");
  Touche(VK_RIGHT, true);
  Touche(VK_RIGHT, true, true);
  EXPECT_EQ(pane.Editeur().Selection(), "Unit ");  // to the next word's start
  Touche(VK_END, true);
  // The anchor stays at 0 through the three moves; 24 is the first line's length without its CR
  // LF.
  EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{0, 24}));
  Touche('C', false, true);
  EXPECT_EQ(PressePapiers(), L"Unit a.pas; function A\xE9;");
  Touche(VK_DOWN, true);
  Touche(VK_END, true);
  Touche('X', false, true);
  EXPECT_EQ(PressePapiers(), L"Unit a.pas; function A\xE9;\r\nUnit b.pas; procedure B;");
  // The selection stopped before the second line's CR LF, which is what remains.
  EXPECT_EQ(pane.Liste().Text(), "\r\n");
  Touche('V', false, true);
  // The caret stands after the text just pasted, so this paste goes on along the same line, before
  // the remaining CR LF.
  Touche('V', false, true);
  EXPECT_EQ(pane.Liste().Text(),
            "Unit a.pas; function A\xE9;\r\nUnit b.pas; procedure B;"
            "Unit a.pas; function A\xE9;\r\nUnit b.pas; procedure B;\r\n");
  Touche('A', false, true);
  EXPECT_EQ(Selection(),
            (std::pair<DWORD, DWORD>{0, static_cast<DWORD>(pane.Liste().Text().size())}));
}

TEST_F(Fenetres, TheMousePlacesTheCaretSelectsAndPicksAWord) {
  pane.Liste().Append("Unit a.pas; function A;");
  pane.Liste().Append("Unit b.pas; procedure B;");
  Clique(3, Y(1));
  // The first line has 23 characters and its CR LF, so the second starts at 25.
  EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{25, 25}));
  // A point far right of the text stands for the line's end, and Shift keeps the anchor at 25.
  Clique(1000, Y(1), MK_SHIFT);
  EXPECT_EQ(pane.Editeur().Selection(), "Unit b.pas; procedure B;");
  ::SendMessageW(pane.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, Y(0)));
  ::SendMessageW(pane.Hwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(3, Y(1)));
  ::SendMessageW(pane.Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(3, Y(1)));
  // From the start of one line to the start of the next, the CR LF is part of the selection.
  EXPECT_EQ(pane.Editeur().Selection(), "Unit a.pas; function A;\r\n");
  Clique(3, Y(0), 0, WM_LBUTTONDBLCLK);
  EXPECT_EQ(pane.Editeur().Selection(), "Unit");
}

TEST_F(Fenetres, ADragHeldAboveThePaneGoesOnScrollingUntilTheButtonIsUp) {
  pane.Liste().BeginUpdate();
  for (int i = 0; i < 1000; ++i) pane.Liste().Append("Unit u.pas; function F" + std::to_string(i));
  pane.Liste().EndUpdate();
  pane.Editeur().Rafraichit();
  const TEditeurListe& e = pane.Editeur();
  // Starting in the middle leaves room to scroll up: the first displayed line is now 500.
  pane.Editeur().DefileVers(500, 0);
  ::SendMessageW(pane.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, Y(0)));
  const std::size_t debut = e.Curseur();
  ::SendMessageW(pane.Hwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(3, -5));
  const std::size_t premiere = e.PremiereLigne();
  // The move above the top edge scrolls one line at once; each timer message, sent by hand here
  // rather than waited for, then scrolls one more, from 499 to 497.
  EXPECT_EQ(premiere, 499u);
  ::SendMessageW(pane.Hwnd(), WM_TIMER, 1, 0);
  ::SendMessageW(pane.Hwnd(), WM_TIMER, 1, 0);
  EXPECT_EQ(e.PremiereLigne(), premiere - 2);
  EXPECT_EQ(e.Ancre(), debut);
  EXPECT_LT(e.Curseur(), debut);
  ::SendMessageW(pane.Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(3, -5));
  ::SendMessageW(pane.Hwnd(), WM_TIMER, 1, 0);
  // Once the button is up, a late timer message scrolls nothing.
  EXPECT_EQ(e.PremiereLigne(), premiere - 2);
}

TEST_F(Fenetres, TheContextMenuOffersWhatCanActAndCarriesItOut) {
  // The clipboard may hold text from another test or program, which would enable the paste entry.
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  ::CloseClipboard();
  pane.Liste().Append("Unit a.pas; function A;");
  // One character an entry: a dash for a separator, 0 for greyed, 1 for enabled. The menu is asked
  // for anew at each call, so it shows the state of that moment, and the caller destroys it.
  const auto actifs = [this] {
    HMENU menu = pane.MenuContextuel();
    std::wstring etats;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
      const UINT etat = ::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
      etats += (etat & MF_SEPARATOR) ? L'-' : (etat & MF_GRAYED) ? L'0' : L'1';
    }
    ::DestroyMenu(menu);
    return etats;
  };
  EXPECT_EQ(actifs().substr(0, 5), L"0-000");  // nothing to undo, nothing selected
  pane.CommandeMenu(TPaneListe::IdMenu(edition::TAction::kToutSelectionner));
  EXPECT_EQ(actifs().substr(0, 5), L"0-110");
  pane.CommandeMenu(TPaneListe::IdMenu(edition::TAction::kCopier));
  EXPECT_EQ(actifs(), L"0-1111-1");
  pane.CommandeMenu(TPaneListe::IdMenu(edition::TAction::kSupprimer));
  EXPECT_EQ(pane.Liste().Text(), "");
  // Undo can now act; of the four entries between the separators only paste is left, since the
  // clipboard still holds the copy.
  EXPECT_EQ(actifs(), L"1-0010-1");
  pane.CommandeMenu(TPaneListe::IdMenu(edition::TAction::kColler));
  EXPECT_EQ(pane.Liste().Text(), "Unit a.pas; function A;\r\n");
  pane.CommandeMenu(TPaneListe::IdMenu(edition::TAction::kAnnuler));
  EXPECT_EQ(pane.Liste().Text(), "");
}

TEST_F(Fenetres, ClearingTheListPutsTheCaretAtTheStart) {
  pane.Liste().Append("Unit a.pas; function A;");
  // The selection and the caret now reach the end of the text, places that no longer exist once
  // the list is cleared.
  Touche(VK_END, true, true);
  ASSERT_TRUE(pane.Editeur().ASelection());
  pane.Liste().Clear();
  pane.Liste().Append("Unit b.pas; procedure B;");
  EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{0, 0}));
}

// The width of `texte` in the windows' font.
int LargeurTexte(std::wstring_view texte) {
  HDC dc = ::CreateCompatibleDC(nullptr);
  // A new memory DC has a default font, so the label's own is selected before measuring; the
  // former goes back before the DC is deleted.
  HGDIOBJ ancienne = ::SelectObject(dc, PoliceFenetre());
  SIZE taille{};
  ::GetTextExtentPoint32W(dc, texte.data(), static_cast<int>(texte.size()), &taille);
  ::SelectObject(dc, ancienne);
  ::DeleteDC(dc);
  return taille.cx;
}

TEST_F(Fenetres, ALabelSizesItselfToItsTextWiderAndNarrower) {
  etiquette.SetText("");
  EXPECT_EQ(TexteDe(etiquette.Hwnd()), L"");
  EXPECT_EQ(Largeur(etiquette.Hwnd()), 0);
  etiquette.SetText("1000000 m\xE9thodes");
  EXPECT_EQ(TexteDe(etiquette.Hwnd()), L"1000000 m\xE9thodes");
  EXPECT_EQ(Largeur(etiquette.Hwnd()), LargeurTexte(L"1000000 m\xE9thodes"));
  etiquette.SetText("0 m\xE9thodes");
  EXPECT_EQ(TexteDe(etiquette.Hwnd()), L"0 m\xE9thodes");
  EXPECT_EQ(Largeur(etiquette.Hwnd()), LargeurTexte(L"0 m\xE9thodes"));
  // A label that could only grow would keep the longer width.
  EXPECT_LT(Largeur(etiquette.Hwnd()), LargeurTexte(L"1000000 m\xE9thodes"));
}

TEST_F(Fenetres, ACharacterTheTableCannotHoldIsTypedAsAQuestionMark) {
  // Seven UTF-16 units are sent for six characters; the two halves of the pair give one question
  // mark between them.
  for (const wchar_t c : std::wstring(L"Mo\x4E2Dv\xD83D\xDE00\xE9")) {
    ::SendMessageW(champ.Hwnd(), WM_CHAR, c, 0);
  }
  EXPECT_EQ(champ.Text(), "Mo?v?\xE9");
}

TEST_F(Fenetres, TheHelpWindowShownComesBackFromMinimisedWithItsText) {
  TFormAide aide;
  // This window is not a child of the fixture's, so the test destroys it itself.
  aide.CreeFenetre();
  vorsil::IFenetreAide& fenetre = aide;
  fenetre.Montre();
  EXPECT_TRUE(::IsWindowVisible(aide.Hwnd()));
  ::SetWindowTextW(aide.Memo1.Hwnd(), L"edited");
  ::ShowWindow(aide.Hwnd(), SW_MINIMIZE);
  ASSERT_TRUE(::IsIconic(aide.Hwnd()));
  // Showing the window again has to restore it, and must not reload its text: the word put in
  // Memo1 is still there.
  fenetre.Montre();
  EXPECT_FALSE(::IsIconic(aide.Hwnd()));
  EXPECT_TRUE(::IsWindowVisible(aide.Hwnd()));
  wchar_t texte[16] = L"";
  ::GetWindowTextW(aide.Memo1.Hwnd(), texte, 16);
  EXPECT_STREQ(texte, L"edited");
  ::DestroyWindow(aide.Hwnd());
}

}  // namespace
}  // namespace vorsil::win32
