// List files on Windows: a save replaces the file whole and keeps its
// attributes, a failed save leaves the old file, a file with a second name
// stays one file, devices are written in place, and a load shares with
// readers only.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <initializer_list>
#include <string>

#include "ArbreWindows.h"
#include "DetenteurWindows.h"
#include "EListeErreur.h"
#include "FichierListe.h"
#include "ListeApi.h"
#include "OutilsTest.h"

namespace vorsil {
namespace {

using test::LitFichierPartage;
using test::TArbre;
using test::TDetenteur;
using ::testing::ElementsAreArray;

using test::MessageDe;

// Builds a new list holding the entries in the order given; with no entries it is an empty list.
TListeApi ListeDe(std::initializer_list<const char*> entrees) {
  TListeApi liste;
  for (const char* e : entrees) liste.Append(e);
  return liste;
}

TEST(FichierListeWindows, SaveReplacesTheFileWholeAndLeavesNothingBeside) {
  TArbre t;
  const std::string chemin =
      t.Fichier("Vorsil.txt", "ancien contenu plus long\r\n", FILE_ATTRIBUTE_HIDDEN);
  SauveListe(ListeDe({"Unit a.pas; x", "Unit b.pas; y"}), chemin);
  EXPECT_EQ(LitFichierPartage(chemin), "Unit a.pas; x\r\nUnit b.pas; y\r\n");
  EXPECT_NE(::GetFileAttributesA(chemin.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u) << "attributes kept";
  // The match is exact, so a temporary file left in the folder would fail here.
  EXPECT_THAT(t.Noms(), ElementsAreArray({"Vorsil.txt"}));

  // An empty list still creates its file, with zero bytes and no line end.
  SauveListe(ListeDe({}), t / "vide.txt");
  EXPECT_EQ(LitFichierPartage(t / "vide.txt"), "");
  TListeApi relue;
  ChargeListe(relue, chemin);
  // The line end after the last entry does not open a third, empty one.
  EXPECT_EQ(relue.Count(), 2u);
  EXPECT_EQ(relue.EntryAt(1), "Unit b.pas; y");
}

TEST(FichierListeWindows, SaveThatCannotCreateLeavesTheOldFileAsItWas) {
  TArbre t;
  const std::string ancien = "ancien\r\n";
  const std::string lecture = t.Fichier("lecture.txt", ancien, FILE_ATTRIBUTE_READONLY);
  const std::string tenu = t.Fichier("tenu.txt", ancien);
  const std::string dossier = t.Dossier("dossier.txt");
  // Shares reading only, so no one can open the file for writing or deletion while this handle
  // lives, yet the check of its content below can still read it. Declared after the tree, it is
  // destroyed before it.
  TDetenteur lecteur(tenu, GENERIC_READ, FILE_SHARE_READ);
  // Four reasons to refuse: the read-only attribute, a holder that does not share writing, a
  // folder at that path, and a parent folder that does not exist.
  const std::string chemins[] = {lecture, tenu, dossier, t / "absent\\l.txt"};
  for (const std::string& chemin : chemins) {
    EXPECT_EQ(MessageDe([&] { SauveListe(ListeDe({"neuf"}), chemin); }),
              "Impossible de cr\xE9"
              "er le fichier " +
                  chemin);
  }
  EXPECT_EQ(LitFichierPartage(lecture), ancien);
  EXPECT_EQ(LitFichierPartage(tenu), ancien);
  // Neither a temporary file nor the absent folder may appear.
  EXPECT_THAT(t.Noms(), ElementsAreArray({"dossier.txt", "lecture.txt", "tenu.txt"}));
}

TEST(FichierListeWindows, SaveKeepsAFileWithASecondNameOneFile) {
  TArbre t;
  const std::string chemin = t.Fichier("l.txt", "ancien contenu\r\n");
  // Renaming a new file over one name would leave the other on the old content. The new text is
  // also shorter, 6 bytes against 16, so old bytes left at the end would show.
  ASSERT_TRUE(::CreateHardLinkA((t / "autre.txt").c_str(), chemin.c_str(), nullptr));
  SauveListe(ListeDe({"neuf"}), t / "autre.txt");
  EXPECT_EQ(LitFichierPartage(chemin), "neuf\r\n") << "both names still name one file";
  EXPECT_EQ(LitFichierPartage(t / "autre.txt"), "neuf\r\n");
  EXPECT_THAT(t.Noms(), ElementsAreArray({"autre.txt", "l.txt"}));
}

TEST(FichierListeWindows, SaveToADeviceWritesInPlace) {
  // NUL discards what it receives, so the absence of an error is all there is to check.
  EXPECT_EQ(MessageDe([] { SauveListe(ListeDe({"a"}), "NUL"); }), "<no error>");
}

TEST(FichierListeWindows, LoadSharesWithReadersOnly) {
  TArbre t;
  const std::string chemin = t.Fichier("l.txt", "a\nb\rc\r\n");
  const std::string dossier = t.Dossier("d.txt");
  {
    // This holder refuses writers, so the load succeeds only if it asks for read access alone.
    TDetenteur lecteur(chemin, GENERIC_READ, FILE_SHARE_READ);
    TListeApi liste;
    ChargeListe(liste, chemin);
    EXPECT_EQ(liste.Text(), "a\r\nb\r\nc\r\n");
  }
  // The holder itself would allow a reader. The load is refused because it does not share writing,
  // and a handle with write access is already open.
  TDetenteur redacteur(chemin, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
  const std::string chemins[] = {chemin, dossier, t / "absent.txt"};
  for (const std::string& c : chemins) {
    // A new list for each path, so the last check shows that this very failure left the content
    // alone.
    TListeApi liste = ListeDe({"reste"});
    EXPECT_EQ(MessageDe([&] { ChargeListe(liste, c); }), "Impossible d'ouvrir le fichier " + c);
    EXPECT_EQ(liste.Text(), "reste\r\n");
  }
}

}  // namespace
}  // namespace vorsil
