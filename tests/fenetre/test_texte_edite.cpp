// The text side of the editing model alone, over a list without a view:
// what each edit tells its observer (the range it put in the text, which
// the view widens its range for) and that every caret placement is told.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListeApi.h"
#include "OutilsTest.h"
#include "TexteEdite.h"

namespace vorsil {
namespace {

using TEffacement = TTexteEdite::TEffacement;

class TJournal : public TTexteEdite::IObservateur {
 public:
  void CurseurPlace() override { ++placements; }
  void TexteEdite(std::size_t position, std::size_t longueur) override {
    editions.push_back(std::to_string(position) + "+" + std::to_string(longueur));
  }
  int placements = 0;
  std::vector<std::string> editions;
};

struct CasEditionObservee : test::TCas {
  std::size_t ancre, curseur;  // the selection before the edit
  void (*edite)(TTexteEdite&);
  std::string texte;                  // the list text after it
  std::vector<std::string> editions;  // what the observer was told
};

class TexteEditeTest : public ::testing::TestWithParam<CasEditionObservee> {};

// The list holds "ab\r\ncd" (a CR LF pair at 2).
TEST_P(TexteEditeTest, EachEditTellsTheRangeItPutInTheText) {
  TListeApi liste;
  liste.RemplaceTexte("ab\r\ncd");
  TJournal journal;
  TTexteEdite texte(liste, journal);
  texte.PlaceCurseur(GetParam().ancre);
  texte.PlaceCurseur(GetParam().curseur, true);
  journal.placements = 0;
  GetParam().edite(texte);
  EXPECT_EQ(liste.Text(), GetParam().texte);
  EXPECT_EQ(journal.editions, GetParam().editions);
  // The caret goes after an edit, and stays put when nothing changed.
  EXPECT_EQ(journal.placements > 0, !GetParam().editions.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Editions, TexteEditeTest,
    ::testing::Values(
        CasEditionObservee{"typing over a selection",
                           0,
                           1,
                           [](TTexteEdite& t) { t.Tape("xyz"); },
                           "xyzb\r\ncd",
                           {"0+3"}},
        CasEditionObservee{"Enter puts the pair",
                           1,
                           1,
                           [](TTexteEdite& t) { t.NouvelleLigne(); },
                           "a\r\nb\r\ncd",
                           {"1+2"}},
        CasEditionObservee{"Backspace over the pair takes it whole",
                           4,
                           4,
                           [](TTexteEdite& t) { t.Efface(TEffacement::kCaracterePrecedent); },
                           "abcd",
                           {"2+0"}},
        CasEditionObservee{"undo puts back what was taken",
                           4,
                           4,
                           [](TTexteEdite& t) {
                             t.Efface(TEffacement::kCaracterePrecedent);
                             t.Annule();
                           },
                           "ab\r\ncd",
                           {"2+0", "2+2"}},
        CasEditionObservee{"an edit that changes nothing tells nothing",
                           0,
                           0,
                           [](TTexteEdite& t) { t.Efface(TEffacement::kCaracterePrecedent); },
                           "ab\r\ncd",
                           {}}),
    test::NomDeCas{});

TEST(TexteEdite, AChangeMadeThroughTheListKeepsTheCaretInTheTextAndMayForgetTheHistory) {
  TListeApi liste;
  liste.RemplaceTexte("abc");
  TJournal journal;
  TTexteEdite texte(liste, journal);
  texte.PlaceCurseur(3);
  texte.Tape("d");
  ASSERT_TRUE(texte.PeutAnnuler());
  liste.RemplaceTexte("a\r\nb");
  texte.Recadre(false);
  EXPECT_EQ(texte.Curseur(), 4u);
  EXPECT_TRUE(texte.PeutAnnuler());
  liste.RemplaceTexte("a\r\n");
  texte.Recadre(true);
  EXPECT_EQ(texte.Curseur(), 3u);
  EXPECT_FALSE(texte.PeutAnnuler());
}

}  // namespace
}  // namespace vorsil
