// The main window's layout arithmetic: the panels follow the client area,
// the panes share Panel2, and the splitter stops 30 pixels from either edge.

#include <gtest/gtest.h>

#include "Disposition.h"
#include "OutilsTest.h"

namespace vorsil::disposition {
namespace {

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
  EXPECT_EQ(RichEdit1(p2, 385).largeur, 385);
  EXPECT_EQ(RichEdit2(p2, 385).largeur, 1076 - 2 - 385 - 7);
  EXPECT_EQ(Panel2(10, 10), (TRect{16, 120, 0, 0}));  // never negative
  EXPECT_EQ(RichEdit2(Panel2(300, 676), 385).largeur, 0);
}

struct CasGlisse : test::TCas {
  int voulue, panneau, obtenue;
};

class SeparateurTest : public ::testing::TestWithParam<CasGlisse> {};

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
  const int liste = LargeurListeGlissee(kLargeurListeInitiale, c.largeurPanneau);
  EXPECT_EQ(RichEdit1(panneau, liste), c.liste);
  EXPECT_EQ(Splitter1(panneau, liste), c.separateur);
  EXPECT_EQ(RichEdit2(panneau, liste), c.resultats);
}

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

}  // namespace
}  // namespace vorsil::disposition
