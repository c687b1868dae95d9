// The main window at another count of dots per inch: each caption, in the
// font the window gives its control, fits the control's client area.
// These tests need a display at least 1250 by 1050 (the window's size is
// bounded by the screen's): scripts/windows-window-ppp.sh runs them.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vorsil::win32
