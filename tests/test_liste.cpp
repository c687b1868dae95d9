// The list model: the append rule, count and entry at, clear, batch updates,
// capacity, the load's line-end rules and the pane's edits.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EListeErreur.h"
#include "EntreesListe.h"
#include "ListeApi.h"
#include "OutilsTest.h"

namespace vorsil {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using namespace std::string_literals;

using test::EntreesDe;

struct CasTexte {
  std::string texte;
  std::vector<std::string> entrees;
};

std::ostream& operator<<(std::ostream& os, const CasTexte& c) {
  return os << ::testing::PrintToString(c.texte);
}

class CompteTest : public ::testing::TestWithParam<CasTexte> {};

TEST_P(CompteTest, CountAndEntriesFollowTheLineEndRule) {
  TListeApi liste;
  liste.ReplaceText(GetParam().texte);
  EXPECT_EQ(EntreesDe(liste), GetParam().entrees);
}

INSTANTIATE_TEST_SUITE_P(Table, CompteTest,
                         ::testing::Values(CasTexte{"", {}}, CasTexte{"a", {"a"}},
                                           CasTexte{"a\r\n", {"a"}}, CasTexte{"a\r\nb", {"a", "b"}},
                                           CasTexte{"a\r\nb\r\n", {"a", "b"}},
                                           CasTexte{"a\r\n\r\n", {"a", ""}}, CasTexte{"\r\n", {""}},
                                           CasTexte{"\r\n\r\nx", {"", "", "x"}}));

TEST(Liste, AppendKeepsWhetherTheTextEndsWithALineEnd) {
  TListeApi liste;
  liste.Append("a");
  liste.Append("");
  liste.Append("b");
  EXPECT_EQ(liste.Text(), "a\r\n\r\nb\r\n");
  liste.ReplaceText("x\r\ny");
  liste.Append("z");
  EXPECT_EQ(liste.Text(), "x\r\ny\r\nz");
  EXPECT_THAT(EntreesDe(liste), ElementsAre("x", "y", "z"));
}

TEST(Liste, ALineEndInsideAnEntryCannotSplitIt) {
  TListeApi liste;
  liste.ReplaceText("y");
  liste.Append("c\r\n");
  liste.Append("d\re");
  EXPECT_EQ(liste.Text(), "y\r\nc??\r\nd?e");
  EXPECT_THAT(EntreesDe(liste), ElementsAre("y", "c??", "d?e"));
  TListeApi relue;
  relue.ReplaceText(NormaliseFinsDeLigne(liste.Text()));
  EXPECT_EQ(relue.Count(), liste.Count()) << "saved and loaded again, still three entries";
}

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
  try {
    liste.Append("");
    FAIL() << "no error";
  } catch (const EListeErreur& e) {
    EXPECT_STREQ(e.what(), "Erreur d'insertion de ligne RichEdit");
  }
  EXPECT_EQ(liste.Text(), "abcde\r\n");
  liste.SetCapacity(TListeApi::kCapaciteChargee);
  liste.Append("f");
  EXPECT_EQ(liste.Count(), 2u);
}

class TObservateur : public TListeApi::IObservateur {
 public:
  void ListeModifiee(std::size_t ligne) override {
    journal.push_back("modifiee " + std::to_string(ligne));
  }
  void MiseAJourTerminee() override { journal.push_back("terminee"); }
  std::vector<std::string> journal;
};

TEST(Liste, BatchUpdatesNestAndOnlyTheOutermostEndIsReported) {
  TListeApi liste;
  TObservateur obs;
  liste.SetObservateur(&obs);
  liste.BeginUpdate();
  liste.BeginUpdate();
  liste.Append("a");
  EXPECT_EQ(liste.Count(), 1u) << "the content is current inside a batch";
  liste.EndUpdate();
  EXPECT_TRUE(liste.InBatchUpdate());
  liste.Append("b");
  liste.EndUpdate();
  liste.EndUpdate();  // one too many: ignored
  EXPECT_FALSE(liste.InBatchUpdate());
  EXPECT_THAT(obs.journal, ElementsAre("modifiee 0", "modifiee 1", "terminee"));
}

struct CasNormalise {
  std::string brut;
  std::string texte;
};

std::ostream& operator<<(std::ostream& os, const CasNormalise& c) {
  return os << ::testing::PrintToString(c.brut);
}

class NormaliseTest : public ::testing::TestWithParam<CasNormalise> {};

TEST_P(NormaliseTest, EveryLineEndBecomesCrLfAndNulIsDropped) {
  EXPECT_EQ(NormaliseFinsDeLigne(GetParam().brut), GetParam().texte);
}

INSTANTIATE_TEST_SUITE_P(Table, NormaliseTest,
                         ::testing::Values(CasNormalise{"", ""}, CasNormalise{"a\nb", "a\r\nb"},
                                           CasNormalise{"a\rb\r", "a\r\nb\r\n"},
                                           CasNormalise{"a\r\nb\r\n", "a\r\nb\r\n"},
                                           CasNormalise{"a\n\r", "a\r\n\r\n"},
                                           CasNormalise{"a\r\r\n", "a\r\n\r\n"},
                                           CasNormalise{"a\0b\0"s, "ab"},
                                           CasNormalise{"\r\0\n"s, "\r\n\r\n"},
                                           CasNormalise{"\xE9\x1A\xFF", "\xE9\x1A\xFF"}));

// Edits as a pane makes them, checked against the index rebuilt from text.
struct CasEdition {
  const char* nom;
  std::string avant;
  std::size_t position, longueur;
  std::string insere;
  std::string apres;
};

std::ostream& operator<<(std::ostream& os, const CasEdition& c) {
  return os << c.nom;
}

class EditionTest : public ::testing::TestWithParam<CasEdition> {};

TEST_P(EditionTest, ReplaceKeepsTextAndIndexTogether) {
  const CasEdition& c = GetParam();
  TListeApi liste;
  liste.ReplaceText(c.avant);
  liste.Replace(c.position, c.longueur, c.insere);
  EXPECT_EQ(liste.Text(), c.apres);
  TListeApi reference;
  reference.ReplaceText(c.apres);
  ASSERT_EQ(liste.LineCount(), reference.LineCount());
  for (std::size_t i = 0; i < liste.LineCount(); ++i) {
    EXPECT_EQ(liste.LineStart(i), reference.LineStart(i)) << "line " << i;
    EXPECT_EQ(liste.Line(i), reference.Line(i)) << "line " << i;
  }
  EXPECT_EQ(liste.Count(), reference.Count());
  EXPECT_EQ(liste.MaxLineLength(), reference.MaxLineLength());
}

INSTANTIATE_TEST_SUITE_P(
    Table, EditionTest,
    ::testing::Values(
        CasEdition{"typing", "ab\r\ncd", 1, 0, "X", "aXb\r\ncd"},
        CasEdition{"enter", "ab\r\ncd", 1, 0, "\n", "a\r\nb\r\ncd"},
        CasEdition{"join lines", "ab\r\ncd\r\nef", 2, 2, "", "abcd\r\nef"},
        CasEdition{"delete across lines", "ab\r\ncd\r\nef", 1, 7, "", "aef"},
        CasEdition{"paste lines", "ab", 1, 0, "1\r2\n3\r\n", "a1\r\n2\r\n3\r\nb"},
        CasEdition{"insert inside a pair goes before it", "ab\r\ncd", 3, 0, "X", "abX\r\ncd"},
        CasEdition{"range ending inside a pair takes it", "ab\r\ncd", 1, 2, "", "acd"},
        CasEdition{"at the end", "ab\r\n", 4, 0, "c", "ab\r\nc"},
        CasEdition{"replace all", "ab\r\ncd", 0, 6, "", ""},
        CasEdition{"nul dropped", "ab", 2, 0, "c\0d"s, "abcd"},
        CasEdition{"beyond the end is clamped", "ab", 9, 9, "c", "abc"}),
    test::NomDeCas());

TEST(Liste, LineOfFindsTheDisplayLine) {
  TListeApi liste;
  liste.ReplaceText("ab\r\n\r\ncd");
  const std::size_t attendu[] = {0, 0, 0, 0, 1, 1, 2, 2, 2};
  for (std::size_t pos = 0; pos <= liste.Text().size(); ++pos) {
    EXPECT_EQ(liste.LineOf(pos), attendu[pos]) << "offset " << pos;
  }
}

}  // namespace
}  // namespace vorsil
