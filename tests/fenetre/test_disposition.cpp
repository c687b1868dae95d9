// The main window's layout arithmetic: the panels follow the client area,
// the panes share Panel2, and the splitter stops 30 pixels from either edge.

#include <gtest/gtest.h>

#include <cstdlib>

#include "DescriptionFenetre.h"
#include "Disposition.h"
#include "OutilsTest.h"

namespace vorsil::disposition {
namespace {

// The expected places hang together. With a client area 823 wide and 676 high, Panel2 gets 823 -
// 24 = 799 by 676 - 164 = 512. The panes lie one pixel inside it, hence 510 high, and their places
// count from Panel2's own corner: the splitter starts at 1 + 385 = 386, RichEdit2 at 386 + 7 = 393
// with the 799 - 2 - 385 - 7 = 405 pixels left over.
TEST(Disposition, TheStoredSizeGivesTheLayoutTable) {
  const TRect p2 = Panel2(kLargeurClient, kHauteurClient);
  EXPECT_EQ(p2, (TRect{16, 120, 799, 512}));
  EXPECT_EQ(Panel3(kLargeurClient, kHauteurClient), (TRect{16, 639, 799, 36}));
  EXPECT_EQ(RichEdit1(p2, kLargeurListeInitiale), (TRect{1, 1, 385, 510}));
  EXPECT_EQ(Splitter1(p2, kLargeurListeInitiale), (TRect{386, 1, 7, 510}));
  EXPECT_EQ(RichEdit2(p2, kLargeurListeInitiale), (TRect{393, 1, 405, 510}));
}

TEST(Disposition, ResizingMovesOnlyPanel2AndPanel3) {
  const TRect p2 = Panel2(1100, 900);
  EXPECT_EQ(p2, (TRect{16, 120, 1076, 736}));
  EXPECT_EQ(Panel3(1100, 900), (TRect{16, 863, 1076, 36}));
  // The list pane takes the width it is given, so what a wider panel gains goes to RichEdit2: 682
  // pixels here against 405 at the stored size.
  EXPECT_EQ(RichEdit1(p2, 385).largeur, 385);
  EXPECT_EQ(RichEdit2(p2, 385).largeur, 1076 - 2 - 385 - 7);
  EXPECT_EQ(Panel2(10, 10), (TRect{16, 120, 0, 0}));  // never negative
  // A client width of 300 makes Panel2 276 wide; 276 - 2 - 385 - 7 is -118, which is raised to 0.
  EXPECT_EQ(RichEdit2(Panel2(300, 676), 385).largeur, 0);
}

// Label1 at 16, Label2 at 96 in the table: Label2 stays while Label1 ends
// at or before 96, and follows it 8 pixels on past that ("1000000
// méthodes" after a load of a million entries).
struct CasLabels : test::TCas {
  int largeurLabel1, ppp, gaucheLabel2;
};

class LabelsTest : public ::testing::TestWithParam<CasLabels> {};

TEST_P(LabelsTest, Label2MovesRightOfLabel1OnlyWhenLabel1GrowsPastIt) {
  EXPECT_EQ(GaucheLabel2(GetParam().largeurLabel1, GetParam().ppp), GetParam().gaucheLabel2);
}

// At 96 a width of 81 ends at 16 + 81 = 97, one past Label2's place, which gives 97 + 8 = 105. At
// 144 the start, Label2's place and the gap scale to 24, 144 and 12, so 24 + 130 = 154 gives 166.
INSTANTIATE_TEST_SUITE_P(Textes, LabelsTest,
                         ::testing::Values(CasLabels{"empty label", 0, 96, 96},
                                           CasLabels{"a count", 25, 96, 96},
                                           CasLabels{"ending at label2 s edge", 80, 96, 96},
                                           CasLabels{"one pixel past it", 81, 96, 105},
                                           CasLabels{"a million methods", 95, 96, 119},
                                           CasLabels{"at 144 dpi within", 120, 144, 144},
                                           CasLabels{"at 144 dpi past", 130, 144, 166}),
                         test::NomDeCas{});

struct CasGlisse : test::TCas {
  int voulue, panneau, obtenue;
};

class SeparateurTest : public ::testing::TestWithParam<CasGlisse> {};

// In a panel of 50 the upper limit, 50 - 2 - 7 - 30 = 11, falls below the lower limit of 30. The
// lower one wins, so it has to be applied last.
TEST_P(SeparateurTest, StopsWhereEitherPaneWouldBeNarrowerThan30) {
  EXPECT_EQ(LargeurListeGlissee(GetParam().voulue, GetParam().panneau), GetParam().obtenue);
}

// Panel2 of 799: inside 797, less the splitter's 7: the list pane from 30 to 760.
INSTANTIATE_TEST_SUITE_P(Glisses, SeparateurTest,
                         ::testing::Values(CasGlisse{"within the limits", 505, 799, 505},
                                           CasGlisse{"fully right", 2000, 799, 760},
                                           CasGlisse{"to the results pane s minimum", 760, 799,
                                                     760},
                                           CasGlisse{"fully left", -50, 799, 30},
                                           CasGlisse{"to the list pane s minimum", 30, 799, 30},
                                           CasGlisse{"window too narrow for both", 100, 50, 30}),
                         test::NomDeCas{});

// A panel too narrow for the list pane's width and 30 pixels of results
// (the Win32 shell lays its panes out so): the list pane narrows, down to
// its own 30, and the three keep filling the panel inside its bevel.
struct CasPanneaux : test::TCas {
  int largeurPanneau;
  TRect liste, separateur, resultats;
};

class PanneauxTest : public ::testing::TestWithParam<CasPanneaux> {};

TEST_P(PanneauxTest, ANarrowPanelNarrowsTheListPane) {
  const CasPanneaux& c = GetParam();
  const TRect panneau{16, 120, c.largeurPanneau, 512};
  // The width is limited once and the same result goes to the three calls, so that each piece
  // starts where the one before it ends. RichEdit1 does no limiting itself: in a panel of width 0
  // it is still 30 wide.
  const int liste = LargeurListeGlissee(kLargeurListeInitiale, c.largeurPanneau);
  EXPECT_EQ(RichEdit1(panneau, liste), c.liste);
  EXPECT_EQ(Splitter1(panneau, liste), c.separateur);
  EXPECT_EQ(RichEdit2(panneau, liste), c.resultats);
}

// At 200 the list pane gets 200 - 2 - 7 - 30 = 161. At 50 it stops at 30 and the results take 48 -
// 30 - 7 = 11; at 0 their width stops at 0.
INSTANTIATE_TEST_SUITE_P(
    Largeurs, PanneauxTest,
    ::testing::Values(
        CasPanneaux{"stored layout", 799, {1, 1, 385, 510}, {386, 1, 7, 510}, {393, 1, 405, 510}},
        CasPanneaux{"narrow panel keeps 30 for the results",
                    200,
                    {1, 1, 161, 510},
                    {162, 1, 7, 510},
                    {169, 1, 30, 510}},
        CasPanneaux{"too narrow for both keeps 30 for the list",
                    50,
                    {1, 1, 30, 510},
                    {31, 1, 7, 510},
                    {38, 1, 11, 510}},
        CasPanneaux{"no room at all", 0, {1, 1, 30, 510}, {31, 1, 7, 510}, {38, 1, 0, 510}}),
    test::NomDeCas{});

// -- The layout at another count of dots per inch -----------------------------

struct CasEchelle : test::TCas {
  int valeur, ppp, obtenue;
};

class EchelleTest : public ::testing::TestWithParam<CasEchelle> {};

TEST_P(EchelleTest, RoundsToTheNearestPixelHalvesUp) {
  EXPECT_EQ(AEchelle(GetParam().valeur, GetParam().ppp), GetParam().obtenue);
}

// 11 at 144 is 16.5 and goes to 17, while -3 is -4.5 and goes to -4, since halves go up and not
// away from zero. -7 at 120 is -8.75: adding a half and letting integer division cut towards zero
// would give -8, so the division has to round down.
INSTANTIATE_TEST_SUITE_P(Longueurs, EchelleTest,
                         ::testing::Values(CasEchelle{"96 leaves it", 823, 96, 823},
                                           CasEchelle{"144 even", 16, 144, 24},
                                           CasEchelle{"144 half goes up", 11, 144, 17},
                                           CasEchelle{"120 rounds down", 385, 120, 481},
                                           CasEchelle{"120 rounds up", 823, 120, 1029},
                                           CasEchelle{"negative half goes up", -3, 144, -4},
                                           CasEchelle{"negative rounds to nearest", -7, 120, -9},
                                           CasEchelle{"192 doubles", 676, 192, 1352}),
                         test::NomDeCas{});

// Every edge of a place at 144 is within a pixel of one and a half times
// the same edge at 96.
void ProportionGardee(const TRect& a96, const TRect& a144, const char* nom) {
  // Doubling both sides keeps the check in integers: a distance of at most 2 here is at most one
  // pixel. For 823 and 1235 it is 2470 - 2469 = 1.
  auto proche = [](int v96, int v144) { return std::abs(2 * v144 - 3 * v96) <= 2; };
  // The far edges are compared instead of the widths and heights, because a start and a size that
  // are each rounded can add up to a larger error at the far side.
  EXPECT_TRUE(proche(a96.x, a144.x) && proche(a96.y, a144.y) &&
              proche(a96.x + a96.largeur, a144.x + a144.largeur) &&
              proche(a96.y + a96.hauteur, a144.y + a144.hauteur))
      << nom;
}

TEST(DispositionEchelle, At96NothingMovesAndAt144EveryControlKeepsItsProportion) {
  const int largeur = AEchelle(kLargeurClient, 144), hauteur = AEchelle(kHauteurClient, 144);
  EXPECT_EQ(largeur, 1235);
  EXPECT_EQ(hauteur, 1014);
  for (const description::TControle& c : description::kControles) {
    const TRect a96 = description::PlaceAncree(c, kLargeurClient, kHauteurClient, 96);
    // At the stored client size and 96 the anchoring must give back the table's own place exactly,
    // with no tolerance.
    EXPECT_EQ(a96, c.place) << c.nom;
    ProportionGardee(a96, description::PlaceAncree(c, largeur, hauteur, 144), c.nom.data());
    // The second pair takes a window 200 wider and 100 higher than the stored one, so that the
    // anchored edges have moved too; 1023 scales to 1534.5, hence 1535.
    ProportionGardee(description::PlaceAncree(c, 1023, 776),
                     description::PlaceAncree(c, 1535, 1164, 144), c.nom.data());
  }
  EXPECT_EQ(description::PlaceAncree(description::Controle("Panel3"), largeur, hauteur, 144),
            (TRect{24, 959, 1199, 54}));
  // 200 more in width and 100 more in height than the scaled client area go to Panel2 whole: 1199
  // + 200 = 1399 and 768 + 100 = 868.
  EXPECT_EQ(description::PlaceAncree(description::Controle("Panel2"), 1435, 1114, 144),
            (TRect{24, 180, 1399, 868}));
  // A client area of 0 by 0 changes nothing for Label1, whose place does not depend on the
  // window's size.
  EXPECT_EQ(description::PlaceAncree(description::Controle("Label1"), 0, 0, 144),
            (TRect{24, 18, 48, 20}));
}

TEST(DispositionEchelle, At144ThePanesSplitterAndLimitsAreScaledInsideTheOnePixelBevel) {
  const TRect panneau{24, 180, 1199, 768};
  // 385 scales to 577.5, hence 578, and the splitter's 7 to 10.5, hence 11. The bevel stays at one
  // pixel, so RichEdit2 starts at 1 + 578 + 11 = 590 and keeps 1199 - 2 - 578 - 11 = 608.
  const int liste = LargeurListeGlissee(AEchelle(kLargeurListeInitiale, 144), 1199, 144);
  EXPECT_EQ(RichEdit1(panneau, liste), (TRect{1, 1, 578, 766}));
  EXPECT_EQ(Splitter1(panneau, liste, 144), (TRect{579, 1, 11, 766}));
  EXPECT_EQ(RichEdit2(panneau, liste, 144), (TRect{590, 1, 608, 766}));
  // The right edge uses up the whole tolerance: 798 at 96 should be 1197, and 590 + 608 is 1198.
  ProportionGardee({393, 1, 405, 510}, RichEdit2(panneau, liste, 144), "RichEdit2");
  EXPECT_EQ(LargeurListeGlissee(-50, 1199, 144), 45);
  EXPECT_EQ(LargeurListeGlissee(5000, 1199, 144), 1199 - 2 - 11 - 45);
}

}  // namespace
}  // namespace vorsil::disposition
