// A pane's text as assistive technology reads it: every offset and every
// range agrees with the text built whole the slow way (CR LF made "\n",
// bytes through the Windows-1252 table), for texts with empty lines, a
// final line end and bytes above 127.

#include <gtest/gtest.h>

#include <string>

#include "Cp1252.h"
#include "LectureAccessible.h"
#include "ListeApi.h"
#include "OutilsTest.h"

namespace vorsil {
namespace {

// The reference: the whole text converted at once.
std::u16string Entier(const std::string& octets) {
  std::u16string texte;
  for (std::size_t i = 0; i < octets.size(); ++i) {
    if (octets[i] == '\r') continue;
    texte += cp1252::TableUtf16()[static_cast<unsigned char>(octets[i])];
  }
  return texte;
}

struct CasTexte : test::TCas {
  std::string octets;
};

class LectureAccessibleTest : public ::testing::TestWithParam<CasTexte> {
 protected:
  void SetUp() override { liste_.RemplaceTexte(GetParam().octets); }
  TListeApi liste_;
  TLectureAccessible lecture_{liste_};
};

TEST_P(LectureAccessibleTest, EveryRangeAndOffsetAgreesWithTheWholeTextBuiltAtOnce) {
  const std::string& octets = GetParam().octets;
  const std::u16string entier = Entier(octets);
  ASSERT_EQ(lecture_.NombreDUnites(), entier.size());
  for (std::size_t debut = 0; debut <= entier.size() + 1; ++debut) {
    for (std::size_t fin = debut; fin <= entier.size() + 2; ++fin) {
      const std::u16string attendu =
          debut < entier.size() ? entier.substr(debut, fin - debut) : u"";
      ASSERT_EQ(lecture_.Texte(debut, fin), attendu) << debut << ".." << fin;
    }
  }
  // Each byte offset off the middle of a pair: the unit that many
  // characters in, and back.
  std::size_t unite = 0;
  std::size_t ligne = 0;
  for (std::size_t octet = 0; octet <= octets.size(); ++octet) {
    const bool dansPaire = octet > 0 && octets[octet - 1] == '\r';
    if (!dansPaire) {
      EXPECT_EQ(lecture_.UniteDe(octet), unite) << octet;
      EXPECT_EQ(lecture_.OctetDe(unite), octet) << unite;
      EXPECT_EQ(lecture_.LigneDe(unite), ligne) << unite;
    }
    if (octet < octets.size() && octets[octet] != '\r') ++unite;
    if (octet < octets.size() && octets[octet] == '\n') ++ligne;
  }
  EXPECT_EQ(lecture_.OctetDe(entier.size() + 5), octets.size());
}

TEST_P(LectureAccessibleTest, EachLineIsItsTextWithoutTheLineEnd) {
  std::u16string entier = Entier(GetParam().octets);
  std::size_t ligne = 0;
  std::size_t debut = 0;
  for (std::size_t i = 0; i <= entier.size(); ++i) {
    if (i < entier.size() && entier[i] != u'\n') continue;
    EXPECT_EQ(lecture_.Ligne(ligne), entier.substr(debut, i - debut)) << ligne;
    EXPECT_EQ(lecture_.DebutDeLigne(ligne), debut);
    EXPECT_EQ(lecture_.FinDeLigne(ligne), i);
    ++ligne;
    debut = i + 1;
  }
  EXPECT_EQ(ligne, liste_.NombreDeLignes());
}

INSTANTIATE_TEST_SUITE_P(Textes, LectureAccessibleTest,
                         ::testing::Values(CasTexte{{"an empty text"}, ""},
                                           CasTexte{{"one line without an end"}, "Unit a.pas; x"},
                                           CasTexte{{"lines with an empty one and accents"},
                                                    "Unit a.pas; x\r\n\xE9t\x80\r\n\r\nfin"},
                                           CasTexte{{"a final line end"}, "a\r\nbc\r\n"},
                                           CasTexte{{"only line ends"}, "\r\n\r\n\r\n"}),
                         test::NomDeCas());

}  // namespace
}  // namespace vorsil
