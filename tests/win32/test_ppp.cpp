// The main window at another count of dots per inch: each caption, in the
// font the window gives its control, fits the control's client area.
// These tests need a display at least 1250 by 1050 (the window's size is
// bounded by the screen's): scripts/windows-window-ppp.sh runs them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "ControleParId.h"
#include "DescriptionFenetre.h"
#include "Ppp.h"
#include "win32/VorsilUnit1.h"
#include "win32/VorsilUnitAide.h"

namespace vorsil::win32 {
namespace {

// A control's text measured in its own font, and its client area.
struct TMesure {
  SIZE texte{};
  int hauteurPolice = 0;
  RECT client{};
};

TMesure Mesure(HWND controle) {
  const int n = ::GetWindowTextLengthW(controle);
  std::wstring texte(static_cast<std::size_t>(n) + 1, L'\0');
  texte.resize(static_cast<std::size_t>(::GetWindowTextW(controle, texte.data(), n + 1)));
  std::erase(texte, L'&');  // a mnemonic's mark is not drawn
  TMesure m;
  HDC dc = ::GetDC(controle);
  HGDIOBJ ancienne =
      ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(controle, WM_GETFONT, 0, 0)));
  ::GetTextExtentPoint32W(dc, texte.c_str(), static_cast<int>(texte.size()), &m.texte);
  TEXTMETRICW tm{};
  ::GetTextMetricsW(dc, &tm);
  m.hauteurPolice = tm.tmHeight;
  ::SelectObject(dc, ancienne);
  ::ReleaseDC(controle, dc);
  ::GetClientRect(controle, &m.client);
  return m;
}

// The controls that show a text: the buttons, the edit field, the labels.
bool ATexte(description::TGenre genre) {
  using G = description::TGenre;
  return genre == G::kBouton || genre == G::kBoutonAide || genre == G::kChamp ||
         genre == G::kEtiquette;
}

// The window told that its screen now has `ppp` dots per inch, its client
// area scaled by `ppp` / `actuel` (the system's frame kept).
void ChangePpp(HWND fenetre, int ppp, int actuel) {
  RECT r, client;
  ::GetWindowRect(fenetre, &r);
  ::GetClientRect(fenetre, &client);
  RECT propose{r.left, r.top, r.right + ::MulDiv(client.right, ppp, actuel) - client.right,
               r.bottom + ::MulDiv(client.bottom, ppp, actuel) - client.bottom};
  ::SendMessageW(fenetre, 0x02E0, MAKEWPARAM(ppp, ppp), reinterpret_cast<LPARAM>(&propose));
}

// The window's control of the table's index `indice`, found by its id.
HWND Controle(HWND fenetre, std::size_t indice) {
  return ControleParId(fenetre, description::kControles[indice].id);
}

// The main window, hidden, with the help window it needs.
class FenetresPpp : public ::testing::Test {
 protected:
  void SetUp() override {
    aide.CreeFenetre();
    form1.CreeFenetre();
  }
  void TearDown() override {
    ::DestroyWindow(form1.Hwnd());
    ::DestroyWindow(aide.Hwnd());
    MSG m;  // the window's end asks the loop to end: not this test's loop
    while (::PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }

  // Each text's measures, in the table's order of the controls that show one.
  std::vector<TMesure> Mesures() {
    std::vector<TMesure> mesures;
    for (std::size_t i = 0; i < description::kControles.size(); ++i) {
      if (!ATexte(description::kControles[i].genre)) continue;
      HWND controle = Controle(form1.Hwnd(), i);
      EXPECT_NE(controle, nullptr) << description::kControles[i].nom;
      mesures.push_back(controle != nullptr ? Mesure(controle) : TMesure{});
    }
    return mesures;
  }

  TFormAide aide;
  TForm1 form1{aide};
};

// The tools that read the window find each control by its name in the
// table, inside a panel too; a name the table lacks finds none.
TEST_F(FenetresPpp, ToolsFindEachControlByItsNameInTheTable) {
  const std::pair<const char*, HWND> kControles[] = {
      {"ButtonErtablissementDeLaListe", form1.ButtonErtablissementDeLaListe.Hwnd()},
      {"Edit1", form1.Edit1.Hwnd()},
      {"RichEdit2", form1.RichEdit2.Hwnd()},
      {"Label1", form1.Label1.Hwnd()},
      {"BitBtn1", form1.BitBtn1.Hwnd()},
  };
  for (const auto& [nom, hwnd] : kControles) {
    EXPECT_EQ(ControleParNom(form1.Hwnd(), nom), hwnd) << nom;
  }
  EXPECT_EQ(ControleParNom(form1.Hwnd(), "Edit2"), nullptr);
}

// At 144 each text fits its control with 3 pixels on either side for a
// button's frame (at 96 a caption may fill its button to the frame), in a
// font one and a half times as high as at 96.
TEST_F(FenetresPpp, At144EveryTextFitsItsControlInAFontOneAndAHalfTimesAsHigh) {
  ChangePpp(form1.Hwnd(), 96, PppDe(form1.Hwnd()));
  RECT client;
  ::GetClientRect(form1.Hwnd(), &client);
  ASSERT_EQ(client.right, 823);
  ASSERT_EQ(client.bottom, 676);
  const std::vector<TMesure> a96 = Mesures();
  ChangePpp(form1.Hwnd(), 144, 96);
  ::GetClientRect(form1.Hwnd(), &client);
  EXPECT_EQ(client.right, 1235);
  EXPECT_EQ(client.bottom, 1014);
  const std::vector<TMesure> a144 = Mesures();
  ASSERT_EQ(a96.size(), a144.size());
  std::size_t j = 0;
  for (const description::TControle& c : description::kControles) {
    if (!ATexte(c.genre)) continue;
    const TMesure& m = a144[j];
    const int marge = c.genre == description::TGenre::kEtiquette ? 0 : 6;
    EXPECT_LE(m.texte.cx, m.client.right - marge)
        << c.nom << ": text " << m.texte.cx << " wide (" << a96[j].texte.cx << " at 96)";
    EXPECT_LE(m.hauteurPolice, m.client.bottom) << c.nom << ": font " << m.hauteurPolice;
    EXPECT_GE(2 * m.hauteurPolice, 3 * a96[j].hauteurPolice - 2)
        << c.nom << ": font " << m.hauteurPolice << " high, " << a96[j].hauteurPolice << " at 96";
    ++j;
  }
}

// What a button keeps clear of its caption at a count: its frame and the
// focus rectangle's gap on both sides, and for the help button its
// picture and the gap after it.
struct TMarges {
  int ppp;
  int cadre;
  int image;
  int cote;
};
constexpr TMarges kMarges[] = {{96, 6, 19, 16}, {144, 9, 29, 24}};

// The size of an icon.
SIZE TailleImage(HICON icone) {
  ICONINFO infos{};
  if (icone == nullptr || !::GetIconInfo(icone, &infos)) return {};
  BITMAP b{};
  ::GetObjectW(infos.hbmColor != nullptr ? infos.hbmColor : infos.hbmMask, sizeof(b), &b);
  if (infos.hbmColor != nullptr) ::DeleteObject(infos.hbmColor);
  ::DeleteObject(infos.hbmMask);
  return {b.bmWidth, b.bmHeight};
}

TEST_F(FenetresPpp, AtBothCountsEveryCaptionStaysInsideItsButtonsFrame) {
  for (const TMarges& m : kMarges) {
    ChangePpp(form1.Hwnd(), m.ppp, PppDe(form1.Hwnd()));
    for (std::size_t i = 0; i < description::kControles.size(); ++i) {
      const description::TControle& c = description::kControles[i];
      const bool aide = c.genre == description::TGenre::kBoutonAide;
      if (c.genre != description::TGenre::kBouton && !aide) continue;
      HWND bouton = Controle(form1.Hwnd(), i);
      ASSERT_NE(bouton, nullptr) << c.nom;
      const TMesure mesure = Mesure(bouton);
      const int place = mesure.client.right - m.cadre - (aide ? m.image : 0);
      EXPECT_LE(mesure.texte.cx, place) << c.nom << " at " << m.ppp;
      if (!aide) continue;
      const SIZE image = TailleImage(form1.BitBtn1.Image());
      EXPECT_EQ(image.cx, m.image) << "the help picture and its gap at " << m.ppp;
      EXPECT_EQ(image.cy, m.cote) << "the help picture at " << m.ppp;
    }
  }
}

TEST_F(FenetresPpp, AtBothCountsTheSearchFieldsTextSitsInTheMiddleOfItsBox) {
  for (const TMarges& m : kMarges) {
    ChangePpp(form1.Hwnd(), m.ppp, PppDe(form1.Hwnd()));
    HWND champ = Controle(form1.Hwnd(), description::Indice("Edit1"));
    ASSERT_NE(champ, nullptr);
    const TMesure mesure = Mesure(champ);
    RECT fenetre;
    ::GetWindowRect(champ, &fenetre);
    POINT origine{0, 0};
    ::ClientToScreen(champ, &origine);
    const int dessus = origine.y - fenetre.top;
    const int dessous = fenetre.bottom - origine.y - mesure.client.bottom;
    EXPECT_LE(std::abs(dessus - dessous), 1)
        << "above " << dessus << ", below " << dessous << " at " << m.ppp;
    EXPECT_LE(mesure.client.bottom - mesure.hauteurPolice, 1)
        << "a line of " << mesure.hauteurPolice << " in " << mesure.client.bottom << " at "
        << m.ppp;
  }
}

// A control's left and right edges in its parent's client area.
std::pair<long, long> Bords(HWND controle) {
  RECT r;
  ::GetWindowRect(controle, &r);
  ::MapWindowPoints(nullptr, ::GetParent(controle), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.right};
}

TEST_F(FenetresPpp, Label2MovesRightOfLabel1OnlyWhileLabel1ReachesPastItsPlace) {
  struct TCasLabel {
    int ppp;
    const char* label1;
    bool deplace;  // Label1 reaches past Label2's place (96, scaled)
  };
  const TCasLabel kCas[] = {{96, "0 m\xE9thodes", false},
                            {96, "100000000 m\xE9thodes", true},
                            {144, "1000000 m\xE9thodes", true},
                            {144, "12 m\xE9thodes", false},
                            {96, "12 m\xE9thodes", false}};
  for (const TCasLabel& c : kCas) {
    ChangePpp(form1.Hwnd(), c.ppp, PppDe(form1.Hwnd()));
    form1.Label1.SetText(c.label1);
    const auto [gauche1, droite1] = Bords(form1.Label1.Hwnd());
    const long gauche2 = Bords(form1.Label2.Hwnd()).first;
    const long place = c.ppp == 96 ? 96 : 144;
    EXPECT_EQ(droite1 > place, c.deplace) << c.label1 << " at " << c.ppp << ": ends at " << droite1;
    EXPECT_EQ(gauche2, c.deplace ? droite1 + c.ppp / 12 : place)
        << c.label1 << " at " << c.ppp << ": Label1 from " << gauche1 << " to " << droite1;
  }
}

}  // namespace
}  // namespace vorsil::win32
