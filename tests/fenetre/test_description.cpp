// The window's table: the focus walks the controls in the order they are
// declared (the Win32 shell creates them so), every parent comes before
// its children, the anchors keep the distances to the edges they name, the
// panes' places agree with the layout arithmetic; and the panes' edit
// commands, each enabled when it can act and doing what its caption says.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "CommandesEdition.h"
#include "CoquilleFactice.h"
#include "DescriptionFenetre.h"
#include "Disposition.h"
#include "EditeurListe.h"
#include "OutilsTest.h"

namespace vorsil {
namespace {

using description::kControles;
using description::TControle;
using description::TGenre;
using disposition::TRect;

TEST(Description, TabWalksTheButtonsTheEditFieldAndThePanesInTheTablesOrder) {
  const std::vector<std::string_view> attendu = {"ButtonErtablissementDeLaListe",
                                                 "BitBtnAuverLaListe",
                                                 "BitBtnChercheUnit",
                                                 "Edit1",
                                                 "RichEdit1",
                                                 "RichEdit2",
                                                 "BitBtnChargerUneListe",
                                                 "ButtonEffacerLaListe",
                                                 "BitBtn1"};
  EXPECT_EQ(description::OrdreTabulation(), attendu);
  // The controls that take the focus are declared in that same order.
  std::vector<std::string_view> declares;
  for (const TControle& c : kControles) {
    if (c.ordreTabulation >= 0 && c.genre != TGenre::kPanneau) declares.push_back(c.nom);
  }
  EXPECT_EQ(declares, attendu);
}

TEST(Description, EachParentIsAPanelDeclaredBeforeItsChildren) {
  for (std::size_t i = 0; i < kControles.size(); ++i) {
    if (kControles[i].parent.empty()) continue;
    const std::size_t parent = description::Indice(kControles[i].parent);
    EXPECT_LT(parent, i) << kControles[i].nom;
    EXPECT_EQ(kControles[parent].genre, TGenre::kPanneau) << kControles[i].nom;
  }
  EXPECT_THROW(description::Indice("Edit2"), std::out_of_range);
}

// A control's id is how tools that read the window find it: each has one
// of its own, which the dialog manager does not give a meaning of its own
// (0 is no id, 1 and 2 are the OK and Cancel of Enter and Escape).
TEST(Description, EachControlHasAnIdOfItsOwnThatItIsFoundBy) {
  for (const TControle& a : kControles) {
    EXPECT_GT(a.id, 2) << a.nom;
    EXPECT_EQ(description::ControleDId(a.id), &a) << a.nom;
  }
  EXPECT_EQ(description::ControleDId(0), nullptr);
}

TEST(Description, NoTwoControlsOfAParentShareATabOrder) {
  for (const TControle& a : kControles) {
    for (const TControle& b : kControles) {
      if (&a == &b || a.parent != b.parent || a.ordreTabulation < 0) continue;
      EXPECT_NE(a.ordreTabulation, b.ordreTabulation) << a.nom << " and " << b.nom;
    }
  }
}

TEST(Description, OnlyTheTwoButtonsWithATooltipHaveOne) {
  std::vector<std::string_view> avecBulle;
  for (const TControle& c : kControles) {
    if (!c.infobulle.empty()) avecBulle.push_back(c.nom);
  }
  EXPECT_EQ(avecBulle, (std::vector<std::string_view>{"ButtonErtablissementDeLaListe",
                                                      "BitBtnChargerUneListe"}));
}

// The Win32 shell creates the panes at the table's places and lays them
// out from Disposition.h afterwards: both must give the same places.
TEST(Description, ThePanesPlacesAreTheLayoutsAtTheStoredSize) {
  const TRect panneau = description::Controle("Panel2").place;
  const int liste = disposition::kLargeurListeInitiale;
  EXPECT_EQ(description::Controle("RichEdit1").place, disposition::RichEdit1(panneau, liste));
  EXPECT_EQ(description::Controle("Splitter1").place, disposition::Splitter1(panneau, liste));
  EXPECT_EQ(description::Controle("RichEdit2").place, disposition::RichEdit2(panneau, liste));
}

struct CasAncre : test::TCas {
  unsigned ancres;
  int largeur, hauteur;
  TRect attendue;
};

class AncreTest : public ::testing::TestWithParam<CasAncre> {};

// A control at 100, 200, 50 by 20 in the window's client area at its
// stored size (823 by 676): 673 from the right edge, 456 from the bottom.
TEST_P(AncreTest, AnAnchoredEdgeKeepsItsDistance) {
  const TControle controle{"Essai", 1, TGenre::kBouton,  "", {100, 200, 50, 20}, "",
                           "",      0, GetParam().ancres};
  EXPECT_EQ(description::PlaceAncree(controle, GetParam().largeur, GetParam().hauteur),
            GetParam().attendue);
}

constexpr unsigned kG = description::kAncreGauche, kH = description::kAncreHaut,
                   kD = description::kAncreDroite, kB = description::kAncreBas;
INSTANTIATE_TEST_SUITE_P(
    Ancres, AncreTest,
    ::testing::Values(
        CasAncre{{"left and top stay where they are"}, kG | kH, 1000, 900, {100, 200, 50, 20}},
        CasAncre{{"right alone moves with the right edge"}, kD | kH, 1000, 900, {277, 200, 50, 20}},
        CasAncre{
            {"bottom alone moves with the bottom edge"}, kG | kB, 1000, 900, {100, 424, 50, 20}},
        CasAncre{{"left and right stretch"}, kG | kH | kD, 1000, 676, {100, 200, 227, 20}},
        CasAncre{{"top and bottom stretch"}, kG | kH | kB, 823, 700, {100, 200, 50, 44}},
        CasAncre{{"a stretched size never goes below zero"},
                 kG | kH | kD | kB,
                 10,
                 10,
                 {100, 200, 0, 0}}),
    test::NomDeCas{});

// -- The edit commands ---------------------------------------------------------

TEST(CommandesEdition, TheMenuShowsTheSixCommandsWithTheirSeparators) {
  std::string menu;
  for (const edition::TCommande& c : edition::kCommandes) {
    if (c.separateurAvant) menu += "-|";
    menu += std::string(c.libelle) + "|";
  }
  EXPECT_EQ(menu, "Annuler|-|Couper|Copier|Coller|Supprimer|-|S\xE9lectionner tout|");
}

class CommandeTest : public ::testing::Test {
 protected:
  CommandeTest() {
    editeur.SetVue(&vue);
    editeur.SetPressePapiers(&pressePapiers);
    editeur.Liste().Append("Unit a.pas; function A;");
  }
  // Each command's state, in the menu's order: 1 enabled, 0 not.
  std::string Etats(bool plein) const {
    std::string etats;
    for (const edition::TCommande& c : edition::kCommandes) {
      etats += edition::EstActive(c.action, editeur, plein) ? '1' : '0';
    }
    return etats;
  }

  test::TVueFactice vue;
  test::TPressePapiersFactice pressePapiers;
  TEditeurListe editeur;
};

TEST_F(CommandeTest, EachIsEnabledWhenItCanActAndDoesWhatItSays) {
  using edition::TAction;
  EXPECT_EQ(Etats(false), "000001");  // nothing to undo, nothing selected, nothing to paste
  EXPECT_EQ(Etats(true), "000101");
  edition::Execute(TAction::kToutSelectionner, editeur);
  EXPECT_EQ(Etats(false), "011011");
  edition::Execute(TAction::kCopier, editeur);
  EXPECT_EQ(pressePapiers.contenu, "Unit a.pas; function A;\r\n");
  EXPECT_EQ(editeur.Liste().Text(), "Unit a.pas; function A;\r\n");
  edition::Execute(TAction::kSupprimer, editeur);
  EXPECT_EQ(editeur.Liste().Text(), "");
  EXPECT_EQ(Etats(true), "100101");
  edition::Execute(TAction::kColler, editeur);
  EXPECT_EQ(editeur.Liste().Text(), "Unit a.pas; function A;\r\n");
  edition::Execute(TAction::kAnnuler, editeur);
  EXPECT_EQ(editeur.Liste().Text(), "");
  edition::Execute(TAction::kAnnuler, editeur);
  edition::Execute(TAction::kToutSelectionner, editeur);
  edition::Execute(TAction::kCouper, editeur);
  EXPECT_EQ(editeur.Liste().Text(), "");
  EXPECT_EQ(pressePapiers.contenu, "Unit a.pas; function A;\r\n");
}

TEST(Description, ThePanesAndTheSearchFieldAndOnlyThemHaveTheNamesAScreenReaderSays) {
  EXPECT_EQ(description::Controle("RichEdit1").nomAccessible, "Liste des API");
  EXPECT_EQ(description::Controle("RichEdit2").nomAccessible, "R\xE9sultats de la recherche");
  EXPECT_EQ(description::Controle("Edit1").nomAccessible, "Fonction API \xE0 chercher");
  for (const TControle& c : kControles) {
    const bool sansLibelle = c.genre == TGenre::kPane || c.genre == TGenre::kChamp;
    EXPECT_EQ(c.nomAccessible.empty(), !sansLibelle) << c.nom;
  }
}

}  // namespace
}  // namespace vorsil
