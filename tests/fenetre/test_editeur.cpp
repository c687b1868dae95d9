// The list pane's editing model through a fake view (8 pixels a byte, 10 a
// line, 10 whole lines in view): edits with undo and redo, moves, the
// clipboard as text, the list's own changes, batch updates and repaints,
// and the view's arithmetic (positions, caret, scroll ranges, runs).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "CoquilleFactice.h"
#include "EditeurListe.h"
#include "OutilsTest.h"

namespace vorsil {
namespace {

using M = TEditeurListe::TMouvement;
using TEffacement = TTexteEdite::TEffacement;
using ::testing::ElementsAre;

// GoogleTest builds a new fixture for each test, so every case starts with an empty list, no
// history and fresh counters in the fakes. The editor works on the fakes through the pointers it
// is given; they are declared before it, so they are destroyed after it.
class EditeurTest : public ::testing::Test {
 protected:
  EditeurTest() {
    editeur.SetVue(&vue);
    editeur.SetPressePapiers(&pressePapiers);
  }
  // The first call moves the caret and drops an earlier selection, the second extends from there.
  // The order of the arguments matters: an anchor greater than the caret makes a backward
  // selection.
  void Selectionne(std::size_t ancre, std::size_t curseur) {
    editeur.PlaceCurseur(ancre);
    editeur.PlaceCurseur(curseur, true);
  }
  // This is a reference to the list's live text, so a test that compares before and after must
  // take a copy first.
  const std::string& Texte() const { return editeur.Liste().Text(); }

  test::TVueFactice vue;
  test::TPressePapiersFactice pressePapiers;
  TEditeurListe editeur;
};

// -- Edits, each undone and done again ----------------------------------------

struct CasEdition : test::TCas {
  // Offsets count bytes, and a line end counts for two. The edit must leave nothing selected and
  // make a single undo step, because the test undoes it with one call.
  std::string avant;
  std::size_t ancre, curseur;
  std::function<void(TEditeurListe&)> edite;
  std::string apres;
  std::size_t curseurApres;
};

class EditionEditeurTest : public EditeurTest, public ::testing::WithParamInterface<CasEdition> {};

TEST_P(EditionEditeurTest, EditsThenUndoesAndRedoes) {
  const CasEdition& cas = GetParam();
  // The text is loaded through the list, which forgets the history. The edit is then the one step
  // there is: the first undo must bring back the loaded text, and the second must not go past it.
  editeur.Liste().RemplaceTexte(cas.avant);
  Selectionne(cas.ancre, cas.curseur);
  cas.edite(editeur);
  EXPECT_EQ(Texte(), cas.apres);
  EXPECT_EQ(editeur.Curseur(), cas.curseurApres);
  EXPECT_FALSE(editeur.ASelection());
  editeur.Annule();
  EXPECT_EQ(Texte(), cas.avant);
  editeur.Annule();  // nothing more to undo
  EXPECT_EQ(Texte(), cas.avant);
  editeur.Refait();
  EXPECT_EQ(Texte(), cas.apres);
}

// In the line end case the lone LF and the lone CR each become a pair, so five typed bytes become
// 1 + 2 + 1 + 2 + 1 = 7, where the caret ends. Deleting from 1 to 5 in "ab CR LF cd" removes "b",
// the whole pair and "c", which joins the lines as "ad".
INSTANTIATE_TEST_SUITE_P(
    Editions, EditionEditeurTest,
    ::testing::Values(
        CasEdition{"typing", "ad", 1, 1, [](TEditeurListe& e) { e.Tape("bc"); }, "abcd", 3},
        CasEdition{"typing over a selection", "abcd", 1, 3, [](TEditeurListe& e) { e.Tape("X"); },
                   "aXd", 2},
        CasEdition{"typed line ends become CR LF", "", 0, 0,
                   [](TEditeurListe& e) { e.Tape("a\nb\rc"); }, "a\r\nb\r\nc", 7},
        CasEdition{"enter", "abcd", 2, 2, [](TEditeurListe& e) { e.NouvelleLigne(); }, "ab\r\ncd",
                   4},
        CasEdition{"backspace over a line end", "ab\r\ncd", 4, 4,
                   [](TEditeurListe& e) { e.Efface(TEffacement::kCaracterePrecedent); }, "abcd", 2},
        CasEdition{"delete over a line end", "ab\r\ncd", 2, 2,
                   [](TEditeurListe& e) { e.Efface(TEffacement::kCaractereSuivant); }, "abcd", 2},
        CasEdition{"delete a selection over two lines", "ab\r\ncd\r\nef", 1, 5,
                   [](TEditeurListe& e) { e.Efface(TEffacement::kCaractereSuivant); }, "ad\r\nef",
                   1},
        CasEdition{"backspace a word", "foo bar", 7, 7,
                   [](TEditeurListe& e) { e.Efface(TEffacement::kMotPrecedent); }, "foo ", 4},
        CasEdition{"delete to the next word", "foo bar", 0, 0,
                   [](TEditeurListe& e) { e.Efface(TEffacement::kMotSuivant); }, "bar", 0},
        CasEdition{"cut", "ab\r\ncd", 1, 5, [](TEditeurListe& e) { e.Coupe(); }, "ad", 1},
        CasEdition{"paste over a selection", "abcd", 1, 3,
                   [](TEditeurListe& e) {
                     e.Copie();
                     // Moving the caret drops the selection, so the copied "bc" lands after "abcd"
                     // and replaces nothing. The copy and the move add no undo step, so one undo
                     // takes the paste back.
                     e.PlaceCurseur(4);
                     e.Colle();
                   },
                   "abcdbc", 6}),
    test::NomDeCas{});

TEST_F(EditeurTest, CharactersTypedInARowUndoTogetherAndAMoveStartsANewStep) {
  editeur.Tape("a");
  editeur.Tape("b");
  editeur.Tape("c");
  // The move closes the step that holds "a", "b" and "c" and leaves the caret at 2. "X" then opens
  // a second step, so two undos are needed to empty the text and two redos to fill it again.
  editeur.Deplace(M::kCaracterePrecedent, false);
  editeur.Tape("X");
  EXPECT_EQ(Texte(), "abXc");
  editeur.Annule();
  EXPECT_EQ(Texte(), "abc");
  editeur.Annule();
  EXPECT_EQ(Texte(), "");
  EXPECT_FALSE(editeur.PeutAnnuler());
  editeur.Refait();
  editeur.Refait();
  EXPECT_EQ(Texte(), "abXc");
}

TEST_F(EditeurTest, UndoneTextComesBackSelected) {
  editeur.Liste().RemplaceTexte("abcd");
  Selectionne(1, 3);
  editeur.SupprimeSelection();
  editeur.Annule();
  EXPECT_EQ(editeur.Selection(), "bc");
}

// -- Moves over "abcdef" (0-6), "g" (8-9), "abcdef" (11-17) ----------------

struct CasDeplacement : test::TCas {
  // Each pair holds a move and whether it extends the selection. The expected caret and anchor are
  // equal when nothing is left selected.
  std::size_t depart;
  std::vector<std::pair<M, bool>> mouvements;
  std::size_t curseur, ancre;
};

class DeplacementTest : public EditeurTest, public ::testing::WithParamInterface<CasDeplacement> {};

TEST_P(DeplacementTest, MovesTheCaret) {
  const CasDeplacement& cas = GetParam();
  editeur.Liste().RemplaceTexte("abcdef\r\ng\r\nabcdef");
  editeur.PlaceCurseur(cas.depart);
  for (const auto& [mouvement, etend] : cas.mouvements) editeur.Deplace(mouvement, etend);
  EXPECT_EQ(editeur.Curseur(), cas.curseur);
  EXPECT_EQ(editeur.Ancre(), cas.ancre);
  // Moves must never write to the text.
  EXPECT_EQ(Texte(), "abcdef\r\ng\r\nabcdef");
}

// Going down from 5, the caret stops at 9, the end of the one-letter line, yet the next move down
// reaches 11 + 5 = 16: the wanted column outlives the short line. An unextended left or right with
// a selection goes to its start or end instead of one character further: from 2 extended down to
// 9, left gives 2 and right gives 9.
INSTANTIATE_TEST_SUITE_P(
    Deplacements, DeplacementTest,
    ::testing::Values(
        CasDeplacement{"right steps over CR LF", 6, {{M::kCaractereSuivant, false}}, 8, 8},
        CasDeplacement{"left steps over CR LF", 8, {{M::kCaracterePrecedent, false}}, 6, 6},
        CasDeplacement{"left at the start", 0, {{M::kCaracterePrecedent, false}}, 0, 0},
        CasDeplacement{"right at the end", 17, {{M::kCaractereSuivant, false}}, 17, 17},
        CasDeplacement{"start of line", 14, {{M::kDebutLigne, false}}, 11, 11},
        CasDeplacement{"end of line", 8, {{M::kFinLigne, false}}, 9, 9},
        CasDeplacement{"start of text", 14, {{M::kDebutTexte, false}}, 0, 0},
        CasDeplacement{"end of text", 3, {{M::kFinTexte, false}}, 17, 17},
        CasDeplacement{"down keeps the column",
                       5,
                       {{M::kLigneSuivante, false}, {M::kLigneSuivante, false}},
                       16,
                       16},
        CasDeplacement{"up keeps the column",
                       16,
                       {{M::kLignePrecedente, false}, {M::kLignePrecedente, false}},
                       5,
                       5},
        CasDeplacement{"down onto a short line", 5, {{M::kLigneSuivante, false}}, 9, 9},
        CasDeplacement{"up on the first line", 3, {{M::kLignePrecedente, false}}, 3, 3},
        CasDeplacement{"shift right extends",
                       5,
                       {{M::kCaractereSuivant, true}, {M::kCaractereSuivant, true}},
                       8,
                       5},
        CasDeplacement{"shift down then left collapses",
                       2,
                       {{M::kLigneSuivante, true}, {M::kCaracterePrecedent, false}},
                       2,
                       2},
        CasDeplacement{"selection then right goes to its end",
                       2,
                       {{M::kLigneSuivante, true}, {M::kCaractereSuivant, false}},
                       9,
                       9},
        CasDeplacement{"next word", 0, {{M::kMotSuivant, false}}, 6, 6},
        CasDeplacement{"previous word steps over CR LF", 8, {{M::kMotPrecedent, false}}, 6, 6},
        CasDeplacement{"page down to the last line", 2, {{M::kPageSuivante, false}}, 13, 13}),
    test::NomDeCas{});

TEST_F(EditeurTest, DoubleClickSelectsAWordWithAccentedLetters) {
  editeur.Liste().RemplaceTexte("Unit \xE9t\xE9_2.pas; x");
  // Offset 7 is the second accented letter. The word runs from 5 to 10, over letters above ASCII,
  // the underscore and the digit, and stops at the dot.
  editeur.SelectionneMot(7);
  EXPECT_EQ(editeur.Selection(), "\xE9t\xE9_2");
  editeur.SelectionneMot(15);  // between two characters of no word: the one there
  EXPECT_EQ(editeur.Selection(), " ");
}

TEST_F(EditeurTest, ACaretPlacedInsideACrLfPairStaysOffIt) {
  editeur.Liste().RemplaceTexte("ab\r\ncd");
  // Offset 3 lies between the CR at 2 and the LF at 3. The caret goes back before the pair, so
  // that typing cannot split a line end; an offset past the text goes to its end.
  editeur.PlaceCurseur(3);
  EXPECT_EQ(editeur.Curseur(), 2u);
  editeur.PlaceCurseur(99);
  EXPECT_EQ(editeur.Curseur(), 6u);
}

// -- Clipboard ------------------------------------------------------------

TEST_F(EditeurTest, CopyGivesTheListTextAndPasteMakesLineEndsCrLf) {
  editeur.Liste().RemplaceTexte("caf\xE9\r\n\r\nb\r\n");
  editeur.Copie();  // nothing selected: nothing written
  EXPECT_EQ(pressePapiers.ecritures, 0);
  editeur.SelectionneTout();
  editeur.Copie();
  EXPECT_EQ(pressePapiers.contenu, "caf\xE9\r\n\r\nb\r\n");
  pressePapiers.contenu = "x\ny\rz";
  // The copy leaves everything selected, so the paste replaces the whole text. A lone LF and a
  // lone CR in the clipboard both come in as CR LF.
  editeur.Colle();
  EXPECT_EQ(Texte(), "x\r\ny\r\nz");
}

// The primary selection (X11): a selection the user made is published to
// it, the clipboard untouched; a middle click types it at the point, one
// undo step; without a primary selection neither does anything.
TEST_F(EditeurTest, TheSelectionIsPublishedAsPrimaryAndAMiddleClickTypesIt) {
  test::TPressePapiersFactice primaire;
  editeur.Liste().RemplaceTexte("Unit a.pas; A\r\nUnit b.pas; B\r\n");
  // With no primary selection attached yet, the call must simply return. After attaching one,
  // publishing an empty selection must still write nothing, so that the last published text is not
  // wiped.
  editeur.PublieSelection();  // nothing selected yet
  editeur.SetSelectionPrimaire(&primaire);
  editeur.PublieSelection();
  EXPECT_EQ(primaire.ecritures, 0);
  Selectionne(5, 10);
  editeur.PublieSelection();
  EXPECT_EQ(primaire.contenu, "a.pas");
  EXPECT_EQ(pressePapiers.ecritures, 0);
  // The first line takes 13 bytes and its line end 2, so the second starts at 15 and "b.pas" at
  // 20. Five bytes typed there leave the caret at 25, and the old selection on the first line is
  // not replaced.
  editeur.CollePrimaire(20);  // before "b.pas"
  EXPECT_EQ(Texte(), "Unit a.pas; A\r\nUnit a.pasb.pas; B\r\n");
  EXPECT_EQ(editeur.Curseur(), 25u);
  EXPECT_FALSE(editeur.ASelection());
  editeur.Annule();
  EXPECT_EQ(Texte(), "Unit a.pas; A\r\nUnit b.pas; B\r\n");
  // The local fake is destroyed before the fixture's editor, so it is detached here; the call
  // after it checks that a middle click then changes nothing.
  editeur.SetSelectionPrimaire(nullptr);
  editeur.CollePrimaire(0);
  EXPECT_EQ(Texte(), "Unit a.pas; A\r\nUnit b.pas; B\r\n");
}

// -- The list's own changes ----------------------------------------------------

enum class TOperation { kEffacement, kChargement, kAjout };

// The new text is what is loaded or appended; a clear does not use it.
struct CasChangement : test::TCas {
  TOperation operation;
  std::string nouveau;
  std::size_t curseur, ancre;
};

class ChangementListeTest : public EditeurTest,
                            public ::testing::WithParamInterface<CasChangement> {};

// A change made through the list forgets the history; a clear or a load
// puts the caret at the start with nothing selected, an append keeps them.
TEST_P(ChangementListeTest, ForgetsTheHistoryAndPlacesTheCaret) {
  const CasChangement& cas = GetParam();
  editeur.Tape("abcdefg");
  // Typing leaves the caret at 7, and extending back to 3 gives a caret of 3 and an anchor of 7.
  // Both differ from 0, so a reset to the start can be told from a kept selection.
  editeur.PlaceCurseur(3, true);
  switch (cas.operation) {
    case TOperation::kEffacement:
      editeur.Liste().Clear();
      break;
    case TOperation::kChargement:
      editeur.Liste().RemplaceTexte(cas.nouveau);
      break;
    case TOperation::kAjout:
      editeur.Liste().Append(cas.nouveau);
      break;
  }
  EXPECT_EQ(editeur.Curseur(), cas.curseur);
  EXPECT_EQ(editeur.Ancre(), cas.ancre);
  // The copy is needed because the reference from Texte would follow a change made by the undo,
  // and the comparison would then hold whatever happened.
  const std::string texte = Texte();
  editeur.Annule();
  EXPECT_EQ(Texte(), texte);
  editeur.Refait();
  EXPECT_EQ(Texte(), texte);
}

INSTANTIATE_TEST_SUITE_P(
    Changements, ChangementListeTest,
    ::testing::Values(CasChangement{"clear", TOperation::kEffacement, "", 0, 0},
                      CasChangement{"load", TOperation::kChargement, "abcde\r\nxyz", 0, 0},
                      CasChangement{"append", TOperation::kAjout, "x", 3, 7}),
    test::NomDeCas{});

TEST_F(EditeurTest, AWholeTextReplacedShowsTheFirstLine) {
  std::string texte;
  for (int i = 0; i < 100; ++i) texte += std::string(60, 'w') + "\r\n";
  editeur.Liste().RemplaceTexte(texte);
  editeur.Rafraichit();
  // The caret goes to the end of a line of 60 bytes, 480 pixels, far down the text, so the view
  // must scroll both ways. The two assertions make sure there is something to reset before the
  // second load.
  editeur.PlaceCurseur(editeur.Liste().DebutDeLigne(50) + 60);
  ASSERT_GT(editeur.Defilement().vertical, 0);
  ASSERT_GT(editeur.Defilement().horizontal, 0);
  const int avant = vue.defilements;
  editeur.Liste().RemplaceTexte(texte);
  EXPECT_EQ(editeur.Defilement().vertical, 0);
  EXPECT_EQ(editeur.Defilement().horizontal, 0);
  EXPECT_GT(vue.defilements, avant);
  EXPECT_EQ(editeur.RectangleCurseur().y, TEditeurListe::kMargeHaut);
}

// -- Batch updates and repaints ----------------------------------------------

TEST_F(EditeurTest, ABatchRepaintsOnceAtItsOutermostEnd) {
  // Whatever the setup invalidated is dropped, so that the check inside the batch sees the batch's
  // own requests.
  vue.invalides.clear();
  editeur.Liste().BeginUpdate();
  editeur.Liste().BeginUpdate();
  for (int i = 0; i < 50; ++i) editeur.Liste().Append("entree");
  // This ends the inner batch; the outer one is still open, so nothing may be painted yet.
  editeur.Liste().EndUpdate();
  EXPECT_EQ(vue.repeints, 0);
  EXPECT_TRUE(vue.invalides.empty());
  editeur.Liste().EndUpdate();
  EXPECT_EQ(vue.repeints, 1);
  // Each append ends its line, so 50 entries make 51 lines with the empty last one, of which 10
  // fit in view.
  EXPECT_EQ(editeur.Defilement().maxVertical, 51 - 10);
  for (int i = 0; i < 3; ++i) {  // batches that change nothing paint nothing
    editeur.Liste().BeginUpdate();
    editeur.Liste().EndUpdate();
  }
  EXPECT_EQ(vue.repeints, 1);
  // Appends below the view repaint from where they start: nothing of the text.
  editeur.Liste().BeginUpdate();
  editeur.Liste().Append("suite");
  editeur.Liste().EndUpdate();
  EXPECT_THAT(vue.repeintsDepuis, ElementsAre(0u, 50u));
}

// A build ends a batch per file: the ranges follow the first batch end at
// once, then at most every 10 ms, and Rafraichit catches them up; the text
// is repainted at every batch end.
TEST_F(EditeurTest, BatchEndsUpdateTheRangesAtMostEveryTenMilliseconds) {
  auto maintenant = std::chrono::steady_clock::time_point(std::chrono::hours(1));
  // The clock is a captured variable that moves when the test says so, which makes the 10 ms limit
  // exact and keeps real time out of it.
  editeur.SetHorloge([&] { return maintenant; });
  // The time passes before the batch opens, and the range is read right after it ends, with no
  // refresh in between.
  const auto lot = [&](int entrees, std::chrono::milliseconds apres) {
    maintenant += apres;
    editeur.Liste().BeginUpdate();
    for (int i = 0; i < entrees; ++i) editeur.Liste().Append("e");
    editeur.Liste().EndUpdate();
    return editeur.Defilement().maxVertical;
  };
  EXPECT_EQ(lot(20, std::chrono::milliseconds(0)), 21 - 10);
  EXPECT_EQ(lot(20, std::chrono::milliseconds(9)), 21 - 10);  // behind
  // The delay counts from the last update of the ranges, not from the last batch: 9 + 1 ms have
  // passed since the first one. The range jumps from 11 to 51, taking in the 20 entries it had
  // missed.
  EXPECT_EQ(lot(20, std::chrono::milliseconds(1)), 61 - 10);  // 10 ms after the last update
  EXPECT_EQ(lot(20, std::chrono::milliseconds(2)), 61 - 10);
  EXPECT_EQ(vue.repeints, 4);
  // The last batch came 2 ms after an update, so its 20 entries are still missing from the range.
  // Without this call it would stay at 51 instead of 71.
  editeur.Rafraichit();
  EXPECT_EQ(editeur.Defilement().maxVertical, 81 - 10);
}

TEST_F(EditeurTest, AppendsOutsideABatchAskForOneDeferredRefresh) {
  const int avant = vue.demandes;
  for (int i = 0; i < 100; ++i) editeur.Liste().Append(std::string(10, 'm'));
  // The first append asks the view for a refresh, and the 99 others find one pending and ask for
  // nothing. Rafraichit clears the pending state, so the append after it asks again.
  EXPECT_EQ(vue.demandes, avant + 1);
  EXPECT_EQ(editeur.Defilement().maxVertical, 0);  // not yet
  editeur.Rafraichit();
  EXPECT_EQ(editeur.Defilement().maxVertical, 101 - 10);
  editeur.Liste().Append("x");
  EXPECT_EQ(vue.demandes, avant + 2);
}

// -- The view's arithmetic --------------------------------------------------

struct CasPosition : test::TCas {
  int x, y;
  std::size_t position;
};

class PositionTest : public EditeurTest, public ::testing::WithParamInterface<CasPosition> {};

// Bytes are 8 pixels wide from x = 2; a point left of a byte's middle
// stands before it. Lines are 10 high from y = 1.
TEST_P(PositionTest, FindsTheNearestOffset) {
  // The lines start at offsets 0, 8 and 12. Both characters of a line end belong to no place the
  // search may return, so a point past the first line's end gives 6.
  editeur.Liste().RemplaceTexte("abcdef\r\n\tx\r\nlast");
  EXPECT_EQ(editeur.PositionA(GetParam().x, GetParam().y), GetParam().position);
}

// A point 24 + 3 from the margin is in the left half of byte 3 and gives 3, while 24 + 5 is in its
// right half and gives 4. On the second line the tab reaches pixel 32, so 32 + 5 is past the
// middle of "x" and gives 10. A point above or below the text is taken on the first or last line,
// at its own x.
INSTANTIATE_TEST_SUITE_P(Points, PositionTest,
                         ::testing::Values(CasPosition{"left of the middle", 2 + 24 + 3, 5, 3},
                                           CasPosition{"right of the middle", 2 + 24 + 5, 5, 4},
                                           CasPosition{"past the line end", 190, 5, 6},
                                           CasPosition{"second line after the tab", 2 + 32 + 5, 15,
                                                       10},
                                           CasPosition{"inside the tab", 2 + 10, 15, 8},
                                           CasPosition{"above the text", 20, -30, 2},
                                           CasPosition{"below the text", 20, 95, 14}),
                         test::NomDeCas{});

TEST_F(EditeurTest, TheCaretScrollsIntoViewBothWays) {
  std::string texte;
  for (int i = 0; i < 30; ++i) texte += "ligne\r\n";
  texte += std::string(100, 'w');
  editeur.Liste().RemplaceTexte(texte);
  editeur.Deplace(M::kFinTexte, false);
  EXPECT_EQ(editeur.Defilement().vertical, 30 - 10 + 1);
  EXPECT_EQ(editeur.Defilement().maxVertical, 31 - 10);
  EXPECT_GT(editeur.Defilement().horizontal, 0);
  const TEditeurListe::TRectangle r = editeur.RectangleCurseur();
  EXPECT_EQ(r.y, 1 + 9 * 10);
  EXPECT_GE(r.x, 0);
  EXPECT_LT(r.x, vue.taille.largeur);
  editeur.Deplace(M::kDebutTexte, false);
  EXPECT_EQ(editeur.Defilement().vertical, 0);
  EXPECT_EQ(editeur.Defilement().horizontal, 0);
  EXPECT_EQ(editeur.RectangleCurseur().x, 2);
}

TEST_F(EditeurTest, UserScrollsStayWithinTheRanges) {
  for (int i = 0; i < 20; ++i) editeur.Liste().Append("x");
  editeur.Rafraichit();
  editeur.DefileVers(500, -3);
  EXPECT_EQ(editeur.Defilement().vertical, 21 - 10);
  EXPECT_EQ(editeur.Defilement().horizontal, 0);
  EXPECT_EQ(editeur.PremiereLigne(), 11u);
  EXPECT_TRUE(editeur.RectangleCurseur().Vide());  // the caret's line is out of view
}

// The runs of a line break at the selection's edges and at tabs, and stop
// being cut past the right edge.
TEST_F(EditeurTest, ALineIsCutIntoRunsAtTheSelectionAndTabs) {
  editeur.Liste().RemplaceTexte("abcd\tef");
  Selectionne(1, 3);
  std::vector<std::tuple<std::string, long long, bool>> morceaux;
  // Run positions include the left margin of 2 and are in sub-pixels, so they are divided back for
  // the comparison.
  const long long largeur = editeur.DecoupeLigne(0, [&](const TEditeurListe::TMorceau& m) {
    morceaux.emplace_back(std::string(m.octets), m.x / kSousPixels, m.choisi);
  });
  using T = std::tuple<std::string, long long, bool>;
  // The tab gives no run of its own but moves the next one: "d" ends at 32 from the margin, and
  // "ef" starts at the stop, 64 + 2 = 66.
  EXPECT_THAT(morceaux, ElementsAre(T{"a", 2, false}, T{"bc", 10, true}, T{"d", 26, false},
                                    T{"ef", 66, false}));
  // The returned width leaves the margin out: 64 up to the stop and 16 for "ef".
  EXPECT_EQ(largeur, 80 * kSousPixels);  // the tab reaches the stop at 64
  long long x1 = 0, x2 = 0;
  // The background covers the same span as the selected run, "bc", from 10 to 26; were they to
  // differ, the highlight would not match its text.
  ASSERT_TRUE(editeur.FondSelection(0, x1, x2));
  EXPECT_EQ(x1, 10 * kSousPixels);
  EXPECT_EQ(x2, 26 * kSousPixels);
}

TEST_F(EditeurTest, AWiderLinePaintedWidensTheRangeAfterThePaint) {
  editeur.Liste().RemplaceTexte("abc");
  editeur.Rafraichit();
  const int avant = vue.demandes;
  // Reporting the width only asks for a refresh. The range stays at 0 until Rafraichit runs, so it
  // does not change in the middle of a paint.
  editeur.LignesPeintes(1000 * kSousPixels);
  EXPECT_EQ(vue.demandes, avant + 1);
  EXPECT_EQ(editeur.Defilement().maxHorizontal, 0);
  editeur.Rafraichit();
  EXPECT_EQ(editeur.Defilement().maxHorizontal, 1000 + 2 * 2 + 1 - 200);
}

}  // namespace
}  // namespace vorsil
