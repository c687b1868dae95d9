// The list panes' keyboard table: each key with its modifiers does one
// thing to the editor, the same in both shells; a key the table lacks, or
// one held with another modifier, leaves the editor as it was.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "Clavier.h"
#include "CoquilleFactice.h"
#include "EditeurListe.h"
#include "OutilsTest.h"

namespace vorsil {
namespace {

using clavier::kAlt;
using clavier::kAucun;
using clavier::kAutre;
using clavier::kCtrl;
using clavier::kMaj;
using clavier::Lettre;
using K = clavier::TTouche;

// "!foo bar" and "baz", the "!" typed: there is a step to undo. The
// clipboard holds "XY".
class ClavierTest : public ::testing::Test {
 protected:
  // Google Test builds a new fixture for each test, so each table row starts from this same text,
  // clipboard and undo history.
  ClavierTest() {
    editeur.SetVue(&vue);
    editeur.SetPressePapiers(&pressePapiers);
    editeur.Liste().Append("foo bar");
    editeur.Liste().Append("baz");
    // Typed after the appends, at the start of the text, so it is the step that one undo takes
    // back: the text is then "foo bar\r\nbaz\r\n" with the caret at 0.
    editeur.Tape("!");
    pressePapiers.contenu = "XY";
  }
  // The first call puts the anchor and the caret together, and the second, with true, moves the
  // caret alone. The order matters, and two equal offsets leave nothing selected.
  void Selectionne(std::size_t ancre, std::size_t curseur) {
    editeur.PlaceCurseur(ancre);
    editeur.PlaceCurseur(curseur, true);
  }

  // The editor is given pointers to the view and the clipboard. Both are declared before it, so
  // they are built first and destroyed after it.
  test::TVueFactice vue;
  test::TPressePapiersFactice pressePapiers;
  TEditeurListe editeur;
};

// Offsets in the rows count bytes of this text: "foo" is 1 to 4, "bar" 5 to 8, the first CR LF 8
// to 10, "baz" 10 to 13, and the end is 15.
const std::string kTexte = "!foo bar\r\nbaz\r\n";

// One key press: the selection before it, then the text, selection and clipboard expected after
// it. For a key that is not taken, these are simply the starting values.
struct CasTouche : test::TCas {
  K touche;
  // A bit mask: modifiers held together are joined with |, and kAucun means none is held.
  unsigned modificateurs;
  std::size_t ancre, curseur;  // the selection before the key
  bool prise;                  // whether the table has the key
  std::string texte;
  // Equal values mean that nothing is selected after the key, as when a paste at 1 leaves both at
  // 3, past the two bytes of "XY".
  std::size_t ancreApres, curseurApres;
  // The default is what the fixture put there, so only the rows that copy or cut name another
  // value. In the others the check also shows that the clipboard was left alone.
  std::string pressePapiers = "XY";
};

// ClavierTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ToucheTest : public ClavierTest, public ::testing::WithParamInterface<CasTouche> {};

TEST_P(ToucheTest, DoesWhatTheKeyDoesInAPane) {
  const CasTouche& c = GetParam();
  Selectionne(c.ancre, c.curseur);
  // The result tells whether the table took the key. The checks after it also run when it did not,
  // to show that the text, the selection and the clipboard are unchanged.
  EXPECT_EQ(clavier::Traite(c.touche, c.modificateurs, editeur), c.prise);
  EXPECT_EQ(editeur.Liste().Text(), c.texte);
  EXPECT_EQ(editeur.Ancre(), c.ancreApres);
  EXPECT_EQ(editeur.Curseur(), c.curseurApres);
  EXPECT_EQ(pressePapiers.contenu, c.pressePapiers);
  // ATouche answers the same question without an editor, and must agree with what Traite returned
  // for that key and those modifiers.
  EXPECT_EQ(clavier::ATouche(c.touche, c.modificateurs), c.prise);
}

// Some rows depend on where words and lines fall. Ctrl+Left from 7, inside "bar", stops at its
// start, 5. Ctrl+Delete at 1 takes "foo " with its space, but Ctrl+Backspace at 8 takes only "bar"
// and leaves the space. Ctrl+Up from 12, column 2 of "baz", lands on column 2 of the first line.
// Enter at 4 puts in two bytes, CR and LF, so the caret goes to 6.
INSTANTIATE_TEST_SUITE_P(
    Touches, ToucheTest,
    ::testing::Values(
        CasTouche{{"left moves a character"}, K::kGauche, kAucun, 3, 3, true, kTexte, 2, 2},
        CasTouche{{"shift left extends"}, K::kGauche, kMaj, 3, 3, true, kTexte, 3, 2},
        CasTouche{{"ctrl left moves by word"}, K::kGauche, kCtrl, 7, 7, true, kTexte, 5, 5},
        CasTouche{{"ctrl shift right extends by word"},
                  K::kDroite,
                  kCtrl | kMaj,
                  1,
                  1,
                  true,
                  kTexte,
                  1,
                  5},
        CasTouche{{"ctrl end goes to the text's end"}, K::kFin, kCtrl, 1, 1, true, kTexte, 15, 15},
        CasTouche{{"ctrl up moves a line as up does"}, K::kHaut, kCtrl, 12, 12, true, kTexte, 2, 2},
        CasTouche{{"ctrl e goes to the line's end"}, Lettre('E'), kCtrl, 1, 1, true, kTexte, 8, 8},
        CasTouche{{"delete takes the next character"},
                  K::kSuppression,
                  kAucun,
                  1,
                  1,
                  true,
                  "!oo bar\r\nbaz\r\n",
                  1,
                  1},
        CasTouche{{"ctrl d deletes as delete does"},
                  Lettre('D'),
                  kCtrl,
                  1,
                  1,
                  true,
                  "!oo bar\r\nbaz\r\n",
                  1,
                  1},
        CasTouche{{"ctrl delete takes to the next word"},
                  K::kSuppression,
                  kCtrl,
                  1,
                  1,
                  true,
                  "!bar\r\nbaz\r\n",
                  1,
                  1},
        CasTouche{{"backspace takes the character before"},
                  K::kRetourArriere,
                  kAucun,
                  4,
                  4,
                  true,
                  "!fo bar\r\nbaz\r\n",
                  3,
                  3},
        CasTouche{{"shift backspace as backspace"},
                  K::kRetourArriere,
                  kMaj,
                  4,
                  4,
                  true,
                  "!fo bar\r\nbaz\r\n",
                  3,
                  3},
        CasTouche{{"ctrl backspace takes the word before"},
                  K::kRetourArriere,
                  kCtrl,
                  8,
                  8,
                  true,
                  "!foo \r\nbaz\r\n",
                  5,
                  5},
        CasTouche{{"enter breaks the line"},
                  K::kEntree,
                  kAucun,
                  4,
                  4,
                  true,
                  "!foo\r\n bar\r\nbaz\r\n",
                  6,
                  6},
        CasTouche{{"shift enter breaks it too"},
                  K::kEntree,
                  kMaj,
                  4,
                  4,
                  true,
                  "!foo\r\n bar\r\nbaz\r\n",
                  6,
                  6},
        CasTouche{{"ctrl a selects all"}, Lettre('A'), kCtrl, 3, 3, true, kTexte, 0, 15},
        CasTouche{{"ctrl c copies"}, Lettre('C'), kCtrl, 1, 4, true, kTexte, 1, 4, "foo"},
        CasTouche{{"ctrl insert copies"}, K::kInsertion, kCtrl, 1, 4, true, kTexte, 1, 4, "foo"},
        CasTouche{{"shift delete cuts"},
                  K::kSuppression,
                  kMaj,
                  1,
                  4,
                  true,
                  "! bar\r\nbaz\r\n",
                  1,
                  1,
                  "foo"},
        CasTouche{{"ctrl x cuts"}, Lettre('X'), kCtrl, 1, 4, true, "! bar\r\nbaz\r\n", 1, 1, "foo"},
        CasTouche{{"shift insert pastes"},
                  K::kInsertion,
                  kMaj,
                  1,
                  1,
                  true,
                  "!XYfoo bar\r\nbaz\r\n",
                  3,
                  3},
        CasTouche{{"ctrl shift insert pastes"},
                  K::kInsertion,
                  kCtrl | kMaj,
                  1,
                  1,
                  true,
                  "!XYfoo bar\r\nbaz\r\n",
                  3,
                  3},
        CasTouche{{"ctrl v pastes over the selection"},
                  Lettre('V'),
                  kCtrl,
                  1,
                  4,
                  true,
                  "!XY bar\r\nbaz\r\n",
                  3,
                  3},
        CasTouche{{"ctrl z undoes"}, Lettre('Z'), kCtrl, 3, 3, true, "foo bar\r\nbaz\r\n", 0, 0},
        CasTouche{{"alt backspace undoes"},
                  K::kRetourArriere,
                  kAlt,
                  3,
                  3,
                  true,
                  "foo bar\r\nbaz\r\n",
                  0,
                  0},
        CasTouche{
            {"a key held with meta does nothing"}, K::kGauche, kAutre, 3, 3, false, kTexte, 3, 3},
        CasTouche{{"ctrl alt left, as AltGr gives, does nothing"},
                  K::kGauche,
                  kCtrl | kAlt,
                  3,
                  3,
                  false,
                  kTexte,
                  3,
                  3},
        CasTouche{
            {"ctrl shift c is no copy"}, Lettre('C'), kCtrl | kMaj, 1, 4, false, kTexte, 1, 4},
        CasTouche{{"a letter alone is text, not a key of the table"},
                  Lettre('A'),
                  kAucun,
                  3,
                  3,
                  false,
                  kTexte,
                  3,
                  3},
        CasTouche{{"a key the table lacks"}, K::kAucune, kAucun, 3, 3, false, kTexte, 3, 3}),
    test::NomDeCas{});

// Each of the three redo keys gives back what an undo took.
TEST_F(ClavierTest, EachRedoKeyGivesBackWhatUndoTook) {
  // Ctrl+Y, Ctrl+Shift+Z and Alt+Shift+Backspace. The last two are undo keys with Shift added, so
  // the modifiers must match exactly for undo and redo to be told apart.
  const std::pair<K, unsigned> kRefaire[] = {
      {Lettre('Y'), kCtrl}, {Lettre('Z'), kCtrl | kMaj}, {K::kRetourArriere, kAlt | kMaj}};
  // Each turn undoes the typed "!" and then redoes it, which brings back the text the next turn
  // starts from.
  for (const auto& [touche, modificateurs] : kRefaire) {
    clavier::Traite(Lettre('Z'), kCtrl, editeur);
    // Without this check, an undo that did nothing would leave kTexte in place, and the comparison
    // after the redo would pass without proving anything.
    ASSERT_EQ(editeur.Liste().Text(), "foo bar\r\nbaz\r\n");
    EXPECT_TRUE(clavier::Traite(touche, modificateurs, editeur));
    // The key and its modifiers are printed on a failure, since the loop runs the same check for
    // three different pairs.
    EXPECT_EQ(editeur.Liste().Text(), kTexte) << static_cast<int>(touche) << " " << modificateurs;
  }
}

// One key with its modifiers is one row: a second would never be reached.
TEST(Clavier, NoTwoRowsShareAKeyAndEachDoesSomething) {
  // Keyed on the key and its modifiers together, so a key may have several rows as long as the
  // modifiers differ, as Delete does alone, with Ctrl and with Shift.
  std::set<std::pair<K, unsigned>> vues;
  for (const clavier::TRaccourci& r : clavier::Raccourcis()) {
    // insert gives false in second when the pair is already in the set, which is how a repeated
    // row shows.
    EXPECT_TRUE(vues.insert({r.touche, r.modificateurs}).second)
        << "key " << static_cast<int>(r.touche) << " with " << r.modificateurs << " twice";
    EXPECT_NE(r.effet, nullptr);
    // A key held with a kAutre modifier is to be left alone, as the row for Left with meta checks,
    // so no row may ask for that bit.
    EXPECT_EQ(r.modificateurs & kAutre, 0u);
  }
}

}  // namespace
}  // namespace vorsil
