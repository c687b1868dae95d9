// The search: ASCII folding only, whole entries, order and duplicates, and
// the streamed form giving what the in-memory form gives.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "ListeApi.h"
#include "OutilsTest.h"
#include "Recherche.h"

namespace vorsil {
namespace {

using ::testing::ElementsAre;
using namespace std::string_literals;

// Each entry is copied out of its view, so the result outlives both the list and the search.
std::vector<std::string> Cherche(const std::string& texte, const std::string& liste) {
  std::vector<std::string> trouvees;
  TRecherche(texte).Parcourt(liste, [&](std::string_view e) { trouvees.emplace_back(e); });
  return trouvees;
}

// The plain definition: fold both, substring test, entry by entry.
std::vector<std::string> Reference(const std::string& texte, const TListeApi& liste) {
  std::vector<std::string> trouvees;
  // find("") succeeds at position 0 of every string, so without this return an empty text would
  // select the whole list.
  if (texte.empty()) return trouvees;
  for (std::size_t i = 0; i < liste.Count(); ++i) {
    const std::string e(liste.EntryAt(i));
    if (PlieTexte(e).find(PlieTexte(texte)) != std::string::npos) trouvees.push_back(e);
  }
  return trouvees;
}

// Entries 2 and 4 are identical on purpose: both must come back, in list order. The last entry has
// no line end and must still be searched.
const std::string kListe =
    "Unit jwawinbase.pas; function MoveFileA; external kernel32 name 'MoveFileA';\r\n"
    "Unit commctrl.pas; function ImageList_Remove(himl: HIMAGELIST; i: Integer): Bool; "
    "external;\r\n"
    "Unit shellapi.pas; function ShellExecuteA; external shell32;\r\n"
    "Unit \xC9t\xE9.pas; procedure \xC9t\xE9; external;\r\n"
    "Unit shellapi.pas; function ShellExecuteA; external shell32;\r\n"
    "Unit moves.pas; procedure Play; external;";

// The base comes first in aggregate initialisation, so the leading string of each row fills TCas
// and the next one is the text searched for.
struct CasRecherche : test::TCas {
  std::string texte;
  std::vector<int> lignes;  // indices into kListe's entries
};

class RechercheTest : public ::testing::TestWithParam<CasRecherche> {};

TEST_P(RechercheTest, SelectsTheEntriesThatHoldTheFoldedText) {
  TListeApi liste;
  liste.RemplaceTexte(kListe);
  std::vector<std::string> attendues;
  for (int i : GetParam().lignes)
    attendues.emplace_back(liste.EntryAt(static_cast<std::size_t>(i)));
  // The search reads the raw text, while the expected entries come from TListeApi, so this also
  // checks that both cut the lines alike.
  EXPECT_EQ(Cherche(GetParam().texte, kListe), attendues);
  // Checks the row against the plain definition, which tells a wrong table row from a wrong
  // search.
  EXPECT_EQ(Reference(GetParam().texte, liste), attendues) << "the table itself";
}

// For example, "move" selects 0 through MoveFileA, 1 through ImageList_Remove and 5 through
// moves.pas.
INSTANTIATE_TEST_SUITE_P(
    Table, RechercheTest,
    ::testing::Values(
        CasRecherche{"LowerCaseFindsMixedCase", "move", {0, 1, 5}},
        CasRecherche{"UpperCaseFindsMixedCase", "MOVEFILE", {0}},
        CasRecherche{"AnEmptyTextMatchesNothing", "", {}},
        CasRecherche{"AccentedLettersDoNotFold", "\xE9t\xE9", {}},
        CasRecherche{"AccentedLettersMatchThemselves", "\xC9t\xE9", {3}},
        CasRecherche{"ATrailingBlankMustMatchABlank", "MoveFileA ", {}},
        CasRecherche{"ABlankInsideTheTextMatchesABlank", "shellexecutea; ", {2, 4}},
        CasRecherche{"AUnitsFileNameSelectsItsEntries", "shellapi.pas", {2, 4}},
        CasRecherche{"TheUnitPrefixIsSearchedToo", "unit ", {0, 1, 2, 3, 4, 5}},
        CasRecherche{"TheLastEntryWithoutALineEndIsSearched", "play", {5}},
        CasRecherche{"AWholeEntryMatchesItself", "Unit moves.pas; procedure Play; external;", {5}},
        CasRecherche{"ATextLongerThanAnyEntryMatchesNothing", std::string(200, 'a'), {}},
        CasRecherche{"ALineEndInTheTextMatchesNothing", "a;\r\nUnit", {}},
        CasRecherche{"NonLettersDoNotFold", "[", {}},
        CasRecherche{"ALetterInNoEntryMatchesNothing", "Z", {}}),
    test::NomDeCas());

TEST(Recherche, EmptyListAndRepeatedSearches) {
  EXPECT_TRUE(Cherche("move", "").empty());
  // One const object serves both passes: a search must leave nothing behind that changes the next.
  const TRecherche recherche("MoveFile");
  for (int fois = 1; fois <= 2; ++fois) {
    std::vector<std::string> trouvees;
    recherche.Parcourt(kListe, [&](std::string_view e) { trouvees.emplace_back(e); });
    EXPECT_THAT(trouvees, ElementsAre("Unit jwawinbase.pas; function MoveFileA; external kernel32 "
                                      "name 'MoveFileA';"))
        << "search " << fois;
  }
}

TEST(Recherche, FoldingTouchesOnlyAToZ) {
  // The counter is an int because an unsigned char would wrap to 0 after 255 and the loop would
  // not end.
  for (int c = 0; c < 256; ++c) {
    const auto o = static_cast<unsigned char>(c);
    // 'a' is 97 and becomes 65, 'A'; bytes from 128 up, such as \xE9, stay as they are.
    const unsigned char attendu = (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : o;
    EXPECT_EQ(PlieOctet(o), attendu) << c;
  }
  // '@' and '`', '[' and '{' differ by the same bit as the letters.
  EXPECT_THAT(Cherche("@", "`\r\n@"), ElementsAre("@"));
  // '{' is 0x7B and '[' is 0x5B: a fold that cleared bit 0x20 without checking the range would
  // return both entries.
  EXPECT_THAT(Cherche("{", "[\r\n{"), ElementsAre("{"));
}

TEST(Recherche, AgreesWithTheReferenceOnRandomLists) {
  // The fixed seed gives the same lists on every run, so a failure can be repeated.
  std::mt19937 alea(1234);
  const std::string alphabet = "aAbBmMoOvVeE \xE9\xC9@`\r\n";
  for (int essai = 0; essai < 300; ++essai) {
    std::string brut;
    // Lengths run from 0 to 399, so an empty list can occur.
    const int longueur = static_cast<int>(alea() % 400);
    for (int i = 0; i < longueur; ++i) brut += alphabet[alea() % alphabet.size()];
    TListeApi liste;
    // The random text holds lone \r and \n, hence the normalising; both sides then search the same
    // liste.Text().
    liste.RemplaceTexte(NormaliseFinsDeLigne(brut));
    std::string texte;
    const int n = 1 + static_cast<int>(alea() % 4);
    // Leaves out the last two characters of the alphabet, \r and \n, so the text never spans
    // entries. Keep those two last if the alphabet changes.
    for (int i = 0; i < n; ++i) texte += alphabet[alea() % (alphabet.size() - 2)];
    EXPECT_EQ(Cherche(texte, liste.Text()), Reference(texte, liste)) << "text '" << texte << "'";
  }
}

TEST(Recherche, StreamGivesWhatTheLoadedListGivesForEveryReadSize) {
  std::string brut;
  for (int i = 0; i < 2000; ++i) {
    brut += "Unit u" + std::to_string(i) + ".pas; function MoveFile" + std::to_string(i);
    // Mixes the three line ends, so the stream has to normalise them itself, even when a read
    // stops between \r and \n.
    brut += (i % 3 == 0) ? "\r\n" : (i % 3 == 1) ? "\n" : "\r";
  }
  // The s suffix keeps the NUL; a plain literal would end at "mo".
  brut += "mo\0ve sans fin de ligne"s;
  TListeApi liste;
  liste.RemplaceTexte(NormaliseFinsDeLigne(brut));
  const auto attendues = Reference("MOVE", liste);
  // 2000 numbered lines plus the last one, which holds MOVE only once the NUL inside it is gone.
  ASSERT_EQ(attendues.size(), 2001u);
  for (std::size_t morceau :
       {std::size_t{1}, std::size_t{7}, std::size_t{4096}, std::size_t{1} << 20}) {
    std::size_t pos = 0;
    std::vector<std::string> trouvees;
    const bool une = TRecherche("MOVE").ParcourtFlux(
        [&](char* tampon, std::size_t taille) {
          // Gives at most morceau bytes, whatever room is offered, and 0 once brut is used up,
          // which ends the stream.
          const std::size_t n = std::min({taille, morceau, brut.size() - pos});
          brut.copy(tampon, n, pos);
          pos += n;
          return n;
        },
        [&](std::string_view e) { trouvees.emplace_back(e); });
    EXPECT_TRUE(une);
    EXPECT_EQ(trouvees, attendues) << "reads of " << morceau;
  }
}

TEST(Recherche, StreamHandlesALineLongerThanItsBlock) {
  // The line is 1 + 3145728 + 4 = 3145733 bytes long, and its match lies in the last four, so the
  // search must reach its very end.
  const std::string longue = "x" + std::string(3u << 20, 'y') + "Move";
  std::size_t pos = 0;
  std::vector<std::size_t> tailles;
  TRecherche("move").ParcourtFlux(
      [&](char* tampon, std::size_t taille) {
        const std::size_t n = std::min(taille, longue.size() - pos);
        longue.copy(tampon, n, pos);
        pos += n;
        return n;
      },
      [&](std::string_view e) { tailles.push_back(e.size()); });
  // A single size equal to the whole line shows that it was neither cut into pieces nor reported
  // twice.
  EXPECT_THAT(tailles, ElementsAre(longue.size()));
}

}  // namespace
}  // namespace vorsil
