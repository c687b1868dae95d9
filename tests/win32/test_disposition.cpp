/*
 * Pins down the arithmetic that places the main window's panels and panes, with plain numbers and
 * no window created. One parameterised suite covers the panels anchored to the client area, one
 * the list, splitter and results inside a panel, and one the width that a drag of the splitter
 * gives. Places are written as x, y, width and height.
 */
#include <gtest/gtest.h>

#include "Disposition.h"
#include "OutilsTest.h"

namespace vorsil::win32 {

// This and PrintTo below stay outside the unnamed namespace: gtest's templates find them through
// the namespace of their argument.
inline bool operator==(const TPlace& a, const TPlace& b) {
  return a.x == b.x && a.y == b.y && a.largeur == b.largeur && a.hauteur == b.hauteur;
}

inline void PrintTo(const TPlace& p, std::ostream* os) {
  *os << "{" << p.x << ", " << p.y << ", " << p.largeur << ", " << p.hauteur << "}";
}

namespace {

struct CasFenetre {
  std::string nom;
  int largeur, hauteur;
  TPlace panel2, panel3;
};
void PrintTo(const CasFenetre& c, std::ostream* os) {
  *os << c.nom;
}

class DispositionFenetre : public ::testing::TestWithParam<CasFenetre> {};

TEST_P(DispositionFenetre, AnchoredPanelsFollowTheClientArea) {
  const CasFenetre& c = GetParam();
  EXPECT_EQ(disposition::Panel2(c.largeur, c.hauteur), c.panel2);
  EXPECT_EQ(disposition::Panel3(c.largeur, c.hauteur), c.panel3);
}

// Widths are the client's less 24 and Panel2's height the client's less 164, stopped at 0: 823 -
// 24 = 799, 676 - 164 = 512, but 10 - 24 gives 0. Panel3 keeps its height of 36 and moves instead:
// 676 - 37 = 639.
INSTANTIATE_TEST_SUITE_P(
    Tailles, DispositionFenetre,
    ::testing::Values(
        CasFenetre{"stored size", 823, 676, {16, 120, 799, 512}, {16, 639, 799, 36}},
        CasFenetre{"wider and taller", 1000, 800, {16, 120, 976, 636}, {16, 763, 976, 36}},
        CasFenetre{"smaller than the margins", 10, 100, {16, 120, 0, 0}, {16, 63, 0, 36}}),
    test::NomDeCas());

struct CasPanneaux {
  std::string nom;
  int largeurPanel, largeurListe;
  TPlace liste, separateur, resultats;
};
void PrintTo(const CasPanneaux& c, std::ostream* os) {
  *os << c.nom;
}

class DispositionPanneaux : public ::testing::TestWithParam<CasPanneaux> {};

TEST_P(DispositionPanneaux, ListSplitterAndResultsFillThePanelInsideItsBevel) {
  const CasPanneaux& c = GetParam();
  const disposition::TPanneaux p = disposition::Panneaux(c.largeurPanel, 512, c.largeurListe);
  EXPECT_EQ(p.liste, c.liste);
  EXPECT_EQ(p.separateur, c.separateur);
  EXPECT_EQ(p.resultats, c.resultats);
}

// The bevel takes 1 on each side and the splitter 7: the results start at 1 + 385 + 7 = 393 and
// get 799 - 1 - 393 = 405. At 200 the list gives way: 200 - 2 - 7 - 30 = 161. At 50 that sum is
// 11, so the list's minimum of 30 wins and the results get what is left.
INSTANTIATE_TEST_SUITE_P(
    Largeurs, DispositionPanneaux,
    ::testing::Values(
        CasPanneaux{
            "stored layout", 799, 385, {1, 1, 385, 510}, {386, 1, 7, 510}, {393, 1, 405, 510}},
        CasPanneaux{"wider panel widens the results",
                    999,
                    385,
                    {1, 1, 385, 510},
                    {386, 1, 7, 510},
                    {393, 1, 605, 510}},
        CasPanneaux{"narrow panel keeps 30 for the results",
                    200,
                    385,
                    {1, 1, 161, 510},
                    {162, 1, 7, 510},
                    {169, 1, 30, 510}},
        CasPanneaux{"too narrow for both keeps 30 for the list",
                    50,
                    385,
                    {1, 1, 30, 510},
                    {31, 1, 7, 510},
                    {38, 1, 11, 510}},
        CasPanneaux{"no room at all", 0, 385, {1, 1, 30, 510}, {31, 1, 7, 510}, {38, 1, 0, 510}}),
    test::NomDeCas());

struct CasGlissement {
  std::string nom;
  int gauche, largeur;
};
void PrintTo(const CasGlissement& c, std::ostream* os) {
  *os << c.nom;
}

class Glissement : public ::testing::TestWithParam<CasGlissement> {};

TEST_P(Glissement, NeitherPaneNarrowerThan30) {
  EXPECT_EQ(disposition::LargeurGlissee(799, GetParam().gauche), GetParam().largeur);
}

// The bevel comes off the position, 201 - 1 = 200; the upper bound is 799 - 2 - 7 - 30 = 760.
INSTANTIATE_TEST_SUITE_P(Positions, Glissement,
                         ::testing::Values(CasGlissement{"inside", 201, 200},
                                           CasGlissement{"to the left edge", 5, 30},
                                           CasGlissement{"past the left edge", -40, 30},
                                           CasGlissement{"to the right edge", 790, 760},
                                           CasGlissement{"past the right edge", 5000, 760}),
                         test::NomDeCas());

}  // namespace
}  // namespace vorsil::win32
