#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "BoiteErreur.h"
#include "Bouton.h"
#include "ChampTexte.h"
#include "Etiquette.h"
#include "PaneListe.h"
#include "Panneau.h"
#include "Police.h"

namespace vorsil::win32 {
namespace {

// A hidden top window holding a panel, with a button in the panel, a pane,
// a label and an edit field; what the boundary shows is recorded.
class Fenetres : public ::testing::Test {
 protected:
  class THaut : public TWnd {};

  void SetUp() override {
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
    etiquette.CreeEtiquette({.parent = haut.Hwnd(),
                             .texte = "Label1",
                             .place = {0, 260, 32, 13},
                             .id = 4,
                             .police = PoliceFenetre()});
    champ.CreeChamp({.parent = haut.Hwnd(), .texte = "", .place = {0, 280, 120, 21}, .id = 5});
  }
  void TearDown() override {
    ::DestroyWindow(haut.Hwnd());
    BoiteErreur() = ancienne_;
  }

  static std::wstring TexteDe(HWND h) {
    const auto n = static_cast<std::size_t>(::SendMessageW(h, WM_GETTEXTLENGTH, 0, 0));
    std::wstring texte(n + 1, L'\0');
    const auto lus =
        ::SendMessageW(h, WM_GETTEXT, texte.size(), reinterpret_cast<LPARAM>(texte.data()));
    texte.resize(static_cast<std::size_t>(lus));
    return texte;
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
  TEtiquette etiquette;
  TChampTexte champ;
  std::vector<std::string> montres;

 private:
  TBoiteErreur ancienne_;
};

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
  EXPECT_EQ(si.nMax, static_cast<int>(pane.Liste().LineCount()) - 1);
  EXPECT_EQ(si.nPage, static_cast<UINT>(e.LignesPleines()));
  ::SendMessageW(pane.Hwnd(), WM_VSCROLL, SB_BOTTOM, 0);
  const std::size_t fin = pane.Liste().LineCount() - static_cast<std::size_t>(e.LignesPleines());
  EXPECT_EQ(e.PremiereLigne(), fin);
  ::SendMessageW(pane.Hwnd(), WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(e.PremiereLigne(), fin - 1);
  si = SCROLLINFO{sizeof(si), SIF_POS, 0, 0, 0, 0, 0};
  ASSERT_TRUE(::GetScrollInfo(pane.Hwnd(), SB_VERT, &si));
  EXPECT_EQ(si.nPos, static_cast<int>(fin - 1));
  pane.Liste().Clear();
  EXPECT_EQ(e.PremiereLigne(), 0u);
}

TEST_F(Fenetres, ALabelGrowsWithItsTextAndKeepsItsWidth) {
  etiquette.SetText("");
  EXPECT_EQ(TexteDe(etiquette.Hwnd()), L"");
  etiquette.SetText("5558 m\xE9thodes");
  EXPECT_EQ(TexteDe(etiquette.Hwnd()), L"5558 m\xE9thodes");
  const int large = Largeur(etiquette.Hwnd());
  EXPECT_GT(large, 32);
  etiquette.SetText("12");
  EXPECT_EQ(TexteDe(etiquette.Hwnd()), L"12");
  EXPECT_EQ(Largeur(etiquette.Hwnd()), large);
}

TEST_F(Fenetres, ACharacterTheTableCannotHoldIsTypedAsAQuestionMark) {
  for (const wchar_t c : std::wstring(L"Mo\x4E2Dv\xD83D\xDE00\xE9")) {
    ::SendMessageW(champ.Hwnd(), WM_CHAR, c, 0);
  }
  EXPECT_EQ(champ.Text(), "Mo?v?\xE9");
}

}  // namespace
}  // namespace vorsil::win32
