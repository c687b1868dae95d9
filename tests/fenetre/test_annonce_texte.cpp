// What assistive technology is told when a pane's text changes: the units
// removed and inserted at one offset, from the text it was told last.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AnnonceTexte.h"
#include "OutilsTest.h"

namespace vorsil {
namespace {

// Each row gives a pane's text, a change to make to it and the single replacement that should be
// told. The test loads the text, has Reprend take it as the baseline, changes the list and then
// asks Change for the difference from that baseline. The list holds bytes with CR LF line ends,
// while the answer is in UTF-16 units with one LF for each line end, so offsets and lengths differ
// between the two sides. A last test, outside the table, gives Change a starting offset.
struct CasAnnonce : test::TCas {
  std::string avant;
  std::function<void(TListeApi&)> change;
  // When true, Change must return an empty optional, and the three fields below are not read.
  bool rien;  // nothing to tell
  // Counted in UTF-16 units of the told text, where a CR LF counts once: after "A\r\n" the
  // position is 2, not 3.
  std::size_t position;
  std::u16string retire, insere;
};

class AnnonceTexteTest : public ::testing::TestWithParam<CasAnnonce> {};

TEST_P(AnnonceTexteTest, TellsWhatWentAndWhatCame) {
  const CasAnnonce& cas = GetParam();
  TListeApi liste;
  liste.RemplaceTexte(cas.avant);
  TAnnonceTexte annonce;
  // The baseline has to be taken after the first load and before the change; taken later, it would
  // already hold the new text and there would be nothing to tell.
  annonce.Reprend(liste);
  cas.change(liste);
  const std::optional<TAnnonceTexte::TChangement> changement = annonce.Change(liste);
  // ASSERT rather than EXPECT, because the lines below dereference the optional and must not run
  // when it is unexpectedly empty.
  ASSERT_EQ(changement.has_value(), !cas.rien);
  if (cas.rien) return;
  EXPECT_EQ(changement->position, cas.position);
  EXPECT_EQ(changement->retire, cas.retire);
  EXPECT_EQ(changement->insere, cas.insere);
  // Told once: the same text again tells nothing.
  EXPECT_FALSE(annonce.Change(liste).has_value());
}

// The rows cover pure removals, pure insertions, a replacement and no change. Where a last line
// has no line end, the append first closes that line: "A" becomes "A\r\nB", told as "\nB" at 1,
// with no final line end.
INSTANTIATE_TEST_SUITE_P(
    Changements, AnnonceTexteTest,
    ::testing::Values(CasAnnonce{{"a clear removes the whole text"},
                                 "Unit a.pas; A\r\nUnit b.pas; B\r\n",
                                 [](TListeApi& l) { l.Clear(); },
                                 false,
                                 0,
                                 u"Unit a.pas; A\nUnit b.pas; B\n",
                                 u""},
                      CasAnnonce{{"a search with no match empties the results"},
                                 "Unit w.pas; MoveFileA\r\n",
                                 [](TListeApi& l) { l.Clear(); },
                                 false,
                                 0,
                                 u"Unit w.pas; MoveFileA\n",
                                 u""},
                      CasAnnonce{{"a load replaces what differs"},
                                 "Unit a.pas; A1\r\nUnit b.pas; B\r\n",
                                 [](TListeApi& l) {
                                   // The first 13 units, "Unit a.pas; A", are shared, and so is
                                   // the final line end. All that lies between is told as one
                                   // replacement, including the "Unit " of the second line, which
                                   // did not change.
                                   l.RemplaceTexte("Unit a.pas; A2\r\nUnit c.pas; C\r\n");
                                 },
                                 false,
                                 13,
                                 u"1\nUnit b.pas; B",
                                 u"2\nUnit c.pas; C"},
                      CasAnnonce{{"a load into an empty pane inserts it all"},
                                 "",
                                 [](TListeApi& l) { l.RemplaceTexte("Fen\xEAtre\r\nB\r\n"); },
                                 false,
                                 0,
                                 u"",
                                 u"Fen\u00eatre\nB\n"},
                      CasAnnonce{{"appends insert at the end"},
                                 "A\r\n",
                                 [](TListeApi& l) {
                                   // Both appends come before Change is called, so they are told
                                   // as one insertion, "B\nC\n", after the two units of "A\n".
                                   l.Append("B");
                                   l.Append("C");
                                 },
                                 false,
                                 2,
                                 u"",
                                 u"B\nC\n"},
                      CasAnnonce{{"an append after a last line without its line end"},
                                 "A",
                                 [](TListeApi& l) { l.Append("B"); },
                                 false,
                                 1,
                                 u"",
                                 u"\nB"},
                      CasAnnonce{{"a line inserted before another keeps each CR LF whole"},
                                 "A\r\nB\r\n",
                                 [](TListeApi& l) { l.RemplaceTexte("A\r\n\r\nB\r\n"); },
                                 false,
                                 2,
                                 u"",
                                 u"\n"},
                      CasAnnonce{{"the same text loaded again tells nothing"},
                                 "A\r\nB\r\n",
                                 [](TListeApi& l) { l.RemplaceTexte("A\r\nB\r\n"); },
                                 true,
                                 0,
                                 u"",
                                 u""},
                      CasAnnonce{{"an empty pane cleared tells nothing"},
                                 "",
                                 [](TListeApi& l) { l.Clear(); },
                                 true,
                                 0,
                                 u"",
                                 u""}),
    test::NomDeCas{});

// A change told from its first changed line on: the bytes before it are
// taken as the same, and the offset counts the lines before it.
TEST(AnnonceTexte, StartsComparingWhereTheChangeBegins) {
  TListeApi liste;
  liste.RemplaceTexte("A\r\nB\r\n");
  TAnnonceTexte annonce;
  annonce.Reprend(liste);
  liste.Append("C");
  const auto changement = annonce.Change(liste, liste.DebutDeLigne(2));
  ASSERT_TRUE(changement.has_value());
  // Six bytes precede the change, but each of the two CR LF counts as one unit: 6 - 2 = 4.
  EXPECT_EQ(changement->position, 4u);
  EXPECT_EQ(changement->insere, u"C\n");
  EXPECT_EQ(changement->retire, u"");
}

}  // namespace
}  // namespace vorsil
