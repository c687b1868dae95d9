// The list model: the append rule, count and entry at, clear, batch updates,
// capacity, the load's line-end rules, the pane's edits, and a failed
// allocation that leaves the list as it was.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <new>

#include "EListeErreur.h"
#include "EntreesListe.h"
#include "FichierListe.h"
#include "ListeApi.h"
#include "OutilsTest.h"
#include "PanneMemoire.h"

namespace vorsil {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using namespace std::string_literals;

using test::EntreesDe;

// `texte` goes into the list as written, line ends already CR LF; `entrees` is what must be read
// back.
struct CasTexte : test::TCas {
  std::string texte;
  std::vector<std::string> entrees;
};

class CompteTest : public ::testing::TestWithParam<CasTexte> {};

TEST_P(CompteTest, CountAndEntriesFollowTheLineEndRule) {
  TListeApi liste;
  liste.RemplaceTexte(GetParam().texte);
  EXPECT_EQ(EntreesDe(liste), GetParam().entrees);
}

// A line end closes the entry before it, and what follows the last one counts only when it is not
// empty. So "a\r\n" is one entry, while "a\r\n\r\n" is two, the second one empty.
INSTANTIATE_TEST_SUITE_P(
    Table, CompteTest,
    ::testing::Values(CasTexte{"AnEmptyTextHasNoEntry", "", {}},
                      CasTexte{"ALineWithoutAnEndIsAnEntry", "a", {"a"}},
                      CasTexte{"ALineEndEndsTheEntry", "a\r\n", {"a"}},
                      CasTexte{"TwoLinesAreTwoEntries", "a\r\nb", {"a", "b"}},
                      CasTexte{"TwoEndedLinesAreTwoEntries", "a\r\nb\r\n", {"a", "b"}},
                      CasTexte{"AnEmptyEndedLineIsAnEntry", "a\r\n\r\n", {"a", ""}},
                      CasTexte{"ALoneLineEndIsOneEmptyEntry", "\r\n", {""}},
                      CasTexte{"LeadingEmptyLinesAreEntries", "\r\n\r\nx", {"", "", "x"}}),
    test::NomDeCas());

// Append looks at how the text ends. An empty list, or one ending in CR LF, gets the entry
// followed by CR LF. After "x\r\ny" the line end goes before "z" instead, and the text still ends
// without one.
TEST(Liste, AppendKeepsWhetherTheTextEndsWithALineEnd) {
  TListeApi liste;
  liste.Append("a");
  liste.Append("");
  liste.Append("b");
  EXPECT_EQ(liste.Text(), "a\r\n\r\nb\r\n");
  liste.RemplaceTexte("x\r\ny");
  liste.Append("z");
  EXPECT_EQ(liste.Text(), "x\r\ny\r\nz");
  EXPECT_THAT(EntreesDe(liste), ElementsAre("x", "y", "z"));
}

TEST(Liste, ALineEndInsideAnEntryCannotSplitIt) {
  TListeApi liste;
  liste.RemplaceTexte("y");
  liste.Append("c\r\n");
  liste.Append("d\re");
  EXPECT_EQ(liste.Text(), "y\r\nc??\r\nd?e");
  EXPECT_THAT(EntreesDe(liste), ElementsAre("y", "c??", "d?e"));
  TListeApi relue;
  // Normalising is what would expose a leftover CR: it would become CR LF and split "d\re" into
  // two entries.
  relue.RemplaceTexte(NormaliseFinsDeLigne(liste.Text()));
  EXPECT_EQ(relue.Count(), liste.Count()) << "saved and loaded again, still three entries";
}

// Clear drops the text but not a limit set earlier; the last check pins the limit a new list
// starts with.
TEST(Liste, ClearKeepsTheCapacity) {
  TListeApi liste;
  liste.SetCapacity(100);
  liste.Append("a");
  liste.Clear();
  EXPECT_EQ(liste.Count(), 0u);
  EXPECT_EQ(liste.Text(), "");
  EXPECT_EQ(liste.Capacity(), 100u);
  EXPECT_EQ(TListeApi().Capacity(), 2147483632u);
}

TEST(Liste, AppendBeyondTheCapacityFailsAndLeavesTheList) {
  TListeApi liste;
  liste.SetCapacity(7);
  liste.Append("abcde");  // 5 + CR LF = 7
  // The text already fills the 7 bytes. Even an empty entry needs two more for its CR LF, which
  // makes 9.
  try {
    liste.Append("");
    FAIL() << "no error";
  } catch (const EListeErreur& e) {
    EXPECT_STREQ(e.what(), "Erreur d'insertion de ligne RichEdit");
  }
  EXPECT_EQ(liste.Text(), "abcde\r\n");
  // The refusal leaves nothing behind that blocks the list: once the limit is raised, the next
  // Append works.
  liste.SetCapacity(TListeApi::kCapaciteChargee);
  liste.Append("f");
  EXPECT_EQ(liste.Count(), 2u);
}

// Writes both notifications into one journal, so that a test can check their order as well as
// their number.
class TObservateur : public TListeApi::IObservateur {
 public:
  void ListeModifiee(std::size_t ligne) override {
    journal.push_back("modifiee " + std::to_string(ligne));
  }
  void MiseAJourTerminee() override { journal.push_back("terminee"); }
  std::vector<std::string> journal;
};

// Changes are reported at once, even inside a batch; only the end of the batch waits for the
// outermost EndUpdate. The nesting goes 1, 2, 1, 0, and the extra EndUpdate at 0 must neither add
// a second "terminee" nor leave the list in an update.
TEST(Liste, BatchUpdatesNestAndOnlyTheOutermostEndIsReported) {
  TListeApi liste;
  TObservateur obs;
  liste.DonneObservateur(&obs);
  liste.BeginUpdate();
  liste.BeginUpdate();
  liste.Append("a");
  EXPECT_EQ(liste.Count(), 1u) << "the content is current inside a batch";
  liste.EndUpdate();
  EXPECT_TRUE(liste.EnMiseAJour());
  liste.Append("b");
  liste.EndUpdate();
  liste.EndUpdate();  // one too many: ignored
  EXPECT_FALSE(liste.EnMiseAJour());
  EXPECT_THAT(obs.journal, ElementsAre("modifiee 0", "modifiee 1", "terminee"));
}

struct CasNormalise : test::TCas {
  std::string brut;
  std::string texte;
};

class NormaliseTest : public ::testing::TestWithParam<CasNormalise> {};

TEST_P(NormaliseTest, EveryLineEndBecomesCrLfAndNulIsDropped) {
  EXPECT_EQ(NormaliseFinsDeLigne(GetParam().brut), GetParam().texte);
}

// CR and LF are paired on the raw bytes, before NUL is dropped: "\r\0\n" gives two line ends,
// although removing the NUL first would have left a single CR LF. "\n\r" is two as well, since
// only CR followed by LF forms a pair. The s suffix keeps the NUL bytes in the strings.
INSTANTIATE_TEST_SUITE_P(
    Table, NormaliseTest,
    ::testing::Values(CasNormalise{"AnEmptyTextStaysEmpty", "", ""},
                      CasNormalise{"LfBecomesCrLf", "a\nb", "a\r\nb"},
                      CasNormalise{"ALoneCrBecomesCrLf", "a\rb\r", "a\r\nb\r\n"},
                      CasNormalise{"CrLfStays", "a\r\nb\r\n", "a\r\nb\r\n"},
                      CasNormalise{"LfThenCrAreTwoLineEnds", "a\n\r", "a\r\n\r\n"},
                      CasNormalise{"CrThenCrLfAreTwoLineEnds", "a\r\r\n", "a\r\n\r\n"},
                      CasNormalise{"NulIsDropped", "a\0b\0"s, "ab"},
                      CasNormalise{"NulBetweenCrAndLfSplitsThem", "\r\0\n"s, "\r\n\r\n"},
                      CasNormalise{"OtherBytesStay", "\xE9\x1A\xFF", "\xE9\x1A\xFF"}),
    test::NomDeCas());

// Edits as a pane makes them, checked against the index rebuilt from text.
struct CasEdition : test::TCas {
  // `position` and `longueur` are byte offsets into `avant`, where a CR LF counts for two.
  std::string avant;
  std::size_t position, longueur;
  std::string insere;
  std::string apres;
};

class EditionTest : public ::testing::TestWithParam<CasEdition> {};

// Remplace updates the index of line starts along with the text. A second list that builds its
// index from the expected text alone shows whether the two still agree, down to the longest line.
TEST_P(EditionTest, ReplaceKeepsTextAndIndexTogether) {
  const CasEdition& c = GetParam();
  TListeApi liste;
  liste.RemplaceTexte(c.avant);
  liste.Remplace(c.position, c.longueur, c.insere);
  EXPECT_EQ(liste.Text(), c.apres);
  TListeApi reference;
  reference.RemplaceTexte(c.apres);
  // Stops here on a mismatch, because the loop would otherwise ask `reference` for lines it does
  // not have.
  ASSERT_EQ(liste.NombreDeLignes(), reference.NombreDeLignes());
  for (std::size_t i = 0; i < liste.NombreDeLignes(); ++i) {
    EXPECT_EQ(liste.DebutDeLigne(i), reference.DebutDeLigne(i)) << "line " << i;
    EXPECT_EQ(liste.Ligne(i), reference.Ligne(i)) << "line " << i;
  }
  EXPECT_EQ(liste.Count(), reference.Count());
  EXPECT_EQ(liste.LongueurMaxDeLigne(), reference.LongueurMaxDeLigne());
}

// An edit never cuts a CR LF in two. In "ab\r\ncd", offset 3 lies between CR and LF: an insertion
// there moves back to 2, while a deletion of 2 bytes from offset 1 ends there and is widened to 4,
// leaving "acd". A position past the end is brought back to it, so 9 in "ab" acts as 2.
INSTANTIATE_TEST_SUITE_P(
    Table, EditionTest,
    ::testing::Values(
        CasEdition{"TypingACharacterInsertsIt", "ab\r\ncd", 1, 0, "X", "aXb\r\ncd"},
        CasEdition{"EnterSplitsTheLine", "ab\r\ncd", 1, 0, "\n", "a\r\nb\r\ncd"},
        CasEdition{"DeletingALineEndJoinsTheLines", "ab\r\ncd\r\nef", 2, 2, "", "abcd\r\nef"},
        CasEdition{"DeletingAcrossLinesJoinsWhatIsLeft", "ab\r\ncd\r\nef", 1, 7, "", "aef"},
        CasEdition{"PastedLineEndsBecomeCrLf", "ab", 1, 0, "1\r2\n3\r\n", "a1\r\n2\r\n3\r\nb"},
        CasEdition{"InsertingInsideACrLfGoesBeforeIt", "ab\r\ncd", 3, 0, "X", "abX\r\ncd"},
        CasEdition{"ARangeEndingInsideACrLfTakesIt", "ab\r\ncd", 1, 2, "", "acd"},
        CasEdition{"InsertingAtTheEndAppends", "ab\r\n", 4, 0, "c", "ab\r\nc"},
        CasEdition{"ReplacingEverythingLeavesNothing", "ab\r\ncd", 0, 6, "", ""},
        CasEdition{"InsertedNulIsDropped", "ab", 2, 0, "c\0d"s, "abcd"},
        CasEdition{"APositionBeyondTheEndIsClamped", "ab", 9, 9, "c", "abc"}),
    test::NomDeCas());

TEST(Liste, TheDisplayLineOfAnOffsetIsFound) {
  TListeApi liste;
  liste.RemplaceTexte("ab\r\n\r\ncd");
  const std::size_t attendu[] = {0, 0, 0, 0, 1, 1, 2, 2, 2};
  for (std::size_t pos = 0; pos <= liste.Text().size(); ++pos) {
    EXPECT_EQ(liste.LigneDe(pos), attendu[pos]) << "offset " << pos;
  }
}

// A list file's bytes, handed out `morceau` at a time.
class TFluxMemoire : public systeme::IFluxLu {
 public:
  explicit TFluxMemoire(std::string octets, std::size_t morceau = 3)
      : octets_(std::move(octets)), morceau_(morceau) {}
  // Hands out the smallest of the room offered, the piece size and what is left, so 0 means the
  // end of the stream. With pieces of 3, "ab\r\ncd" arrives as "ab\r" and then "\ncd", which cuts
  // the CR LF between two reads.
  std::size_t Lit(char* tampon, std::size_t taille) override {
    const std::size_t n = std::min({taille, morceau_, octets_.size() - lus_});
    octets_.copy(tampon, n, lus_);
    lus_ += n;
    return n;
  }
  // This is the raw size, which can exceed the text kept: the case with five NUL bytes has 9 bytes
  // and loads into a capacity of 4.
  std::optional<std::size_t> Taille() const override { return octets_.size(); }

 private:
  std::string octets_;
  std::size_t morceau_;
  std::size_t lus_ = 0;
};

struct CasCapacite : test::TCas {
  std::string octets;
  std::size_t capacite;
  bool accepte;
};

class ChargementCapaciteTest : public ::testing::TestWithParam<CasCapacite> {};

// The capacity holds the list text, line ends made CR LF, NUL dropped.
TEST_P(ChargementCapaciteTest, ATextLargerThanTheCapacityFailsAndLeavesTheList) {
  const CasCapacite& cas = GetParam();
  TListeApi liste;
  // A limit and an entry of its own make a failed load visible: both must still be there
  // afterwards. A successful load replaces both.
  liste.SetCapacity(50);
  liste.Append("garde");
  TFluxMemoire flux(cas.octets);
  const std::string message = test::MessageDe([&] { ChargeListe(liste, flux, cas.capacite); });
  if (cas.accepte) {
    EXPECT_EQ(message, "<no error>");
    EXPECT_EQ(liste.Text(), NormaliseFinsDeLigne(cas.octets));
    EXPECT_EQ(liste.Capacity(), TListeApi::kCapaciteChargee);
  } else {
    EXPECT_EQ(message, "Erreur d'insertion de ligne RichEdit");
    EXPECT_EQ(liste.Text(), "garde\r\n");
    EXPECT_EQ(liste.Capacity(), 50u);
  }
}

// The limit applies to the normalised text. "ab\ncd\n" is 6 bytes in the file but 8 once each LF
// has become CR LF, so a capacity of 6 refuses it.
INSTANTIATE_TEST_SUITE_P(
    Table, ChargementCapaciteTest,
    ::testing::Values(CasCapacite{"ATextOfExactlyTheCapacityLoads", "abc\r\nd", 6, true},
                      CasCapacite{"OneByteMoreFails", "abc\r\nde", 6, false},
                      CasCapacite{"ALoneLfGrowsIntoTheLimit", "ab\ncd\n", 6, false},
                      CasCapacite{"NulBytesDoNotCount", "ab\0\0\0\0\0cd"s, 4, true},
                      CasCapacite{"ACrLfSplitBetweenTwoReadsStaysOneLineEnd", "ab\r\ncd", 6, true}),
    test::NomDeCas());

// What a list shows: its text and every display line's start.
struct TEtatListe {
  std::string texte;
  std::vector<std::size_t> debuts;
  std::size_t compte;
  std::size_t capacite;
  // The defaulted comparison covers all the members, so a change in capacity or in a line start
  // counts even when the text is the same.
  friend bool operator==(const TEtatListe&, const TEtatListe&) = default;
};

// gtest finds this function by its name and argument type, and uses it in failure messages in
// place of a dump of the object's bytes.
void PrintTo(const TEtatListe& e, std::ostream* os) {
  *os << ::testing::PrintToString(e.texte) << " with " << e.debuts.size() << " lines";
}

// Copies everything out, so the result stays as it was when the list changes later. The copying
// allocates memory, so it must happen while no failure is armed.
TEtatListe EtatDe(const TListeApi& liste) {
  TEtatListe etat{liste.Text(), {}, liste.Count(), liste.Capacity()};
  for (std::size_t i = 0; i < liste.NombreDeLignes(); ++i)
    etat.debuts.push_back(liste.DebutDeLigne(i));
  return etat;
}

// `prepare` runs with memory working normally; only `change` runs under the simulated failure.
struct CasPanne : test::TCas {
  std::function<void(TListeApi&)> prepare;
  std::function<void(TListeApi&)> change;
};

class PanneMemoireTest : public ::testing::TestWithParam<CasPanne> {};

// Each allocation of the change fails in turn: every failure leaves the
// list exactly as it was, and the change succeeds once none is left.
TEST_P(PanneMemoireTest, AFailedAllocationLeavesTheListAsItWas) {
  if (!test::PanneMemoirePossible()) GTEST_SKIP() << "operator new is not the test program's";
  int pannes = 0;
  // Each round starts from a fresh list and moves the failure one allocation further. The first
  // round in which nothing fails ends the loop, and the bound stops a change that would never get
  // there.
  for (long rang = 0; rang < 1000; ++rang) {
    TListeApi liste;
    GetParam().prepare(liste);
    const TEtatListe avant = EtatDe(liste);
    bool declenchee = false;
    try {
      // Declared inside the try block so that it is destroyed before the handler runs, as EtatDe
      // allocates there.
      test::TPanneMemoire panne(rang);
      GetParam().change(liste);
      // Reached only when the change returned normally. A true value then means that an allocation
      // failed and the exception was swallowed on the way.
      declenchee = panne.Declenchee();
    } catch (const std::bad_alloc&) {
      declenchee = true;
      ++pannes;
      ASSERT_EQ(EtatDe(liste), avant) << "allocation " << rang;
      continue;
    }
    ASSERT_FALSE(declenchee) << "a failed allocation went unreported";
    break;
  }
  EXPECT_GT(pannes, 0) << "the change allocates nothing: the test shows nothing";
}

// Appends `n` entries, so that the index of line starts is full.
std::function<void(TListeApi&)> Entrees(int n) {
  // `n` is captured by value, because the function returned outlives this call.
  return [n](TListeApi& liste) {
    for (int i = 0; i < n; ++i) liste.Append("entry " + std::to_string(i));
  };
}

INSTANTIATE_TEST_SUITE_P(
    Table, PanneMemoireTest,
    ::testing::Values(
        CasPanne{"AppendingAfterThreeEntries", Entrees(3),
                 [](TListeApi& l) {
                   // The literal is split after \xE9 because a hexadecimal escape takes in every
                   // hex digit that follows, and the next letter is an "e".
                   l.Append(
                       "une entr\xE9"
                       "e plus longue que les autres");
                 }},
        CasPanne{"AppendingAfterSevenEntries", Entrees(7), [](TListeApi& l) { l.Append("x"); }},
        CasPanne{"AppendingAfterALastLineWithoutALineEnd",
                 [](TListeApi& l) { l.RemplaceTexte("a\r\nb"); },
                 [](TListeApi& l) { l.Append(std::string(100, 'c')); }},
        CasPanne{"AppendingInTwoPieces", Entrees(3),
                 [](TListeApi& l) { l.AppendParties("Unit a.pas; ", std::string(200, 'f')); }},
        CasPanne{"ReplacingTheWholeText", Entrees(3),
                 [](TListeApi& l) { l.RemplaceTexte("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n"); }},
        CasPanne{"PastingLines", Entrees(3),
                 [](TListeApi& l) { l.Remplace(2, 3, "1\r2\n3\r\n4\n5\n6\n7\n8\n9\n"); }},
        CasPanne{"Loading", Entrees(3),
                 [](TListeApi& l) {
                   // 6001 bytes in pieces of 1000 take seven reads, so allocations can fail in the
                   // middle of a load as well as at its start.
                   TFluxMemoire flux(std::string(3000, 'l') + "\n" + std::string(3000, 'm'), 1000);
                   ChargeListe(l, flux, TListeApi::kCapaciteChargee);
                 }}),
    test::NomDeCas());

}  // namespace
}  // namespace vorsil
