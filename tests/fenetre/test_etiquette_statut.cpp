// The status labels of a build: a repaint asked for after every entry
// paints at most once a frame (16 ms), a pending text is caught up once
// the frame has ended or painted at once when asked, and the shell's label
// is given a text only when it is painted.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CoquilleFactice.h"
#include "EtiquetteStatut.h"

namespace vorsil {
namespace {

using ::testing::ElementsAre;
using namespace std::chrono_literals;

class EtiquetteStatutTest : public ::testing::Test {
 protected:
  EtiquetteStatutTest() : etiquette(label, [this] { return maintenant; }) {}

  void Entree(const std::string& texte, std::chrono::microseconds apres) {
    maintenant += apres;
    etiquette.SetText(texte);
    etiquette.Repaint();
  }

  test::TEtiquetteFactice label;
  std::chrono::steady_clock::time_point maintenant{std::chrono::hours(1)};
  TEtiquetteStatut etiquette;
};

TEST_F(EtiquetteStatutTest, RepaintsAtMostOnceAFrame) {
  Entree("1", 0us);      // the first paints at once
  Entree("2", 3000us);   // 3 ms after it
  Entree("3", 12999us);  // 15.999 ms
  Entree("4", 1us);      // 16 ms
  Entree("5", 15000us);  // 15 ms after that
  Entree("6", 20000us);  // 35 ms
  EXPECT_THAT(label.peints, ElementsAre("1", "4", "6"));
  EXPECT_EQ(label.textes, 3);  // the skipped texts never reached the shell
}

// A pending text waits for the end of its frame, then one catch-up paints
// it; a text already on screen is never painted again.
TEST_F(EtiquetteStatutTest, RattrapePaintsAPendingTextOnceItsFrameHasEnded) {
  Entree("1", 0us);
  Entree("2", 1000us);
  EXPECT_FALSE(etiquette.Echu());
  etiquette.Rattrape();
  EXPECT_THAT(label.peints, ElementsAre("1"));
  maintenant += 15000us;  // 16 ms after the paint of "1"
  EXPECT_TRUE(etiquette.Echu());
  etiquette.Rattrape();
  etiquette.Rattrape();
  EXPECT_THAT(label.peints, ElementsAre("1", "2"));
  maintenant += 20000us;
  EXPECT_FALSE(etiquette.Echu());  // nothing pending
  etiquette.Rattrape();
  EXPECT_THAT(label.peints, ElementsAre("1", "2"));
}

TEST_F(EtiquetteStatutTest, TheEndOfAFilePaintsTheFinalTextOnce) {
  Entree("1", 0us);
  Entree("2", 1000us);
  Entree("3", 1000us);
  etiquette.Acheve();
  etiquette.Acheve();
  EXPECT_THAT(label.peints, ElementsAre("1", "3"));
  Entree("4", 1000us);  // within a frame of the last paint: waits
  EXPECT_THAT(label.peints, ElementsAre("1", "3"));
  Entree("5", 16000us);
  etiquette.Acheve();  // already on screen
  EXPECT_THAT(label.peints, ElementsAre("1", "3", "5"));
}

// Envoie hands the final text to the shell before a paint of the window
// that may show it; Acheve then still asks the shell to paint it.
TEST_F(EtiquetteStatutTest, EnvoieGivesTheTextWithoutPaintingAndAchevePaintsIt) {
  Entree("1", 0us);
  Entree("2", 1000us);
  etiquette.Envoie();
  EXPECT_EQ(label.texte, "2");
  EXPECT_THAT(label.peints, ElementsAre("1"));
  etiquette.Acheve();
  EXPECT_THAT(label.peints, ElementsAre("1", "2"));
}

TEST_F(EtiquetteStatutTest, AfficheShowsATextAtOnceAndLeavesThePaintToTheShell) {
  etiquette.Affiche("12 m\xE9thodes");
  EXPECT_EQ(label.texte, "12 m\xE9thodes");
  EXPECT_TRUE(label.peints.empty());
  etiquette.Acheve();  // the shell holds it: nothing to paint
  EXPECT_TRUE(label.peints.empty());
  EXPECT_EQ(etiquette.Texte(), "12 m\xE9thodes");
}

}  // namespace
}  // namespace vorsil
