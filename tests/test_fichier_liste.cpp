// List files on Linux: the exact bytes of a save, the load rules, the
// messages, and a failed save that leaves the old file whole.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DossierTemporaire.h"
#include "EListeErreur.h"
#include "FichierListe.h"
#include "OutilsTest.h"

namespace vorsil {
namespace {

using test::LitFichier;
using test::TDossierTemporaire;
using namespace std::string_literals;

using test::MessageDe;

TEST(FichierListe, SaveWritesTheListTextByteForByte) {
  TDossierTemporaire t;
  TListeApi liste;
  SauveListe(liste, t / "vide.txt");
  EXPECT_EQ(LitFichier(t / "vide.txt"), "");
  liste.Append("Unit a.pas; function F; external;");
  liste.Append("\xE9\x1A");
  SauveListe(liste, t / "l.rtf");
  EXPECT_EQ(LitFichier(t / "l.rtf"), "Unit a.pas; function F; external;\r\n\xE9\x1A\r\n");
  liste.ReplaceText("a\r\nb");
  SauveListe(liste, t / "l.rtf");
  EXPECT_EQ(LitFichier(t / "l.rtf"), "a\r\nb") << "replaced, no line end added";
}

TEST(FichierListe, LoadNormalisesAndRaisesTheCapacity) {
  TDossierTemporaire t;
  t.Ecrit("l.txt", "a\nb\rc\r\nd\0e\r\n\r\n"s);
  TListeApi liste;
  liste.SetCapacity(3);
  liste.Append("x");
  ChargeListe(liste, t / "l.txt");
  EXPECT_EQ(liste.Text(), "a\r\nb\r\nc\r\nde\r\n\r\n");
  EXPECT_EQ(liste.Count(), 5u);
  EXPECT_EQ(liste.Capacity(), TListeApi::kCapaciteChargee);
  SauveListe(liste, t / "l.txt");
  ChargeListe(liste, t / "l.txt");
  EXPECT_EQ(liste.Text(), "a\r\nb\r\nc\r\nde\r\n\r\n") << "load then save is stable";
}

TEST(FichierListe, LastLineWithoutLineEndStaysSo) {
  TDossierTemporaire t;
  t.Ecrit("l.txt", "a\nb");
  TListeApi liste;
  ChargeListe(liste, t / "l.txt");
  EXPECT_EQ(liste.Count(), 2u);
  liste.Append("c");
  SauveListe(liste, t / "m.txt");
  EXPECT_EQ(LitFichier(t / "m.txt"), "a\r\nb\r\nc");
}

TEST(FichierListe, LoadFailureNamesThePathAndLeavesTheList) {
  TDossierTemporaire t;
  TListeApi liste;
  liste.SetCapacity(50);
  liste.Append("garde");
  for (const std::string& chemin : {t / "absent.txt", t.Chemin()}) {
    EXPECT_EQ(MessageDe([&] { ChargeListe(liste, chemin); }),
              "Impossible d'ouvrir le fichier " + chemin);
  }
  EXPECT_EQ(liste.Text(), "garde\r\n");
  EXPECT_EQ(liste.Capacity(), 50u);
}

TEST(FichierListe, SaveIntoAMissingFolderCannotCreate) {
  TDossierTemporaire t;
  TListeApi liste;
  const std::string chemin = t / "absent/l.txt";
  EXPECT_EQ(MessageDe([&] { SauveListe(liste, chemin); }),
            "Impossible de cr\xE9"
            "er le fichier " +
                chemin);
  const std::string dossier = t.Cree("dossier");
  EXPECT_EQ(MessageDe([&] { SauveListe(liste, dossier); }),
            "Impossible de cr\xE9"
            "er le fichier " +
                dossier);
}

TEST(FichierListe, ReplacingKeepsPermissionsAndLeavesNoTemporaryFile) {
  TDossierTemporaire t;
  const std::string chemin = t.Ecrit("l.txt", "ancien");
  ::chmod(chemin.c_str(), 0640);
  TListeApi liste;
  liste.Append("nouveau");
  SauveListe(liste, chemin);
  struct stat st {};
  ASSERT_EQ(::stat(chemin.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(LitFichier(chemin), "nouveau\r\n");
  int fichiers = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(t.Chemin())) ++fichiers;
  EXPECT_EQ(fichiers, 1);
}

TEST(FichierListe, SaveThroughALinkReplacesItsTarget) {
  TDossierTemporaire t;
  const std::string cible = t.Ecrit("cible.txt", "ancien");
  ASSERT_EQ(::symlink(cible.c_str(), (t / "lien.txt").c_str()), 0);
  TListeApi liste;
  liste.Append("n");
  SauveListe(liste, t / "lien.txt");
  EXPECT_EQ(LitFichier(cible), "n\r\n");
  struct stat st {};
  ASSERT_EQ(::lstat((t / "lien.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// Lowers the file-size limit for the life of the object (SIGXFSZ is ignored
// by the test program, so writes fail with EFBIG).
class TLimiteTaille {
 public:
  explicit TLimiteTaille(rlim_t octets) {
    ::getrlimit(RLIMIT_FSIZE, &avant_);
    rlimit r = avant_;
    r.rlim_cur = octets;
    ::setrlimit(RLIMIT_FSIZE, &r);
  }
  ~TLimiteTaille() { ::setrlimit(RLIMIT_FSIZE, &avant_); }

 private:
  rlimit avant_{};
};

TEST(FichierListe, AFailedWriteLeavesTheOldFileWhole) {
  TDossierTemporaire t;
  const std::string ancien(5000, 'o');
  const std::string chemin = t.Ecrit("l.txt", ancien);
  TListeApi liste;
  for (int i = 0; i < 1000; ++i)
    liste.Append(
        "une entr\xE9"
        "e assez longue");
  {
    TLimiteTaille limite(4096);
    EXPECT_EQ(MessageDe([&] { SauveListe(liste, chemin); }),
              "Erreur \xE0 l'enregistrement du flux");
  }
  EXPECT_EQ(LitFichier(chemin), ancien);
  int fichiers = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(t.Chemin())) ++fichiers;
  EXPECT_EQ(fichiers, 1) << "the temporary file is removed";
}

TEST(FichierListe, DevicesAreWrittenInPlaceNeverReplaced) {
  TListeApi liste;
  liste.Append("x");
  EXPECT_EQ(MessageDe([&] { SauveListe(liste, "/dev/null"); }), "<no error>");
  EXPECT_EQ(MessageDe([&] { SauveListe(liste, "/dev/full"); }),
            "Erreur \xE0 l'enregistrement du flux");
  struct stat st {};
  ASSERT_EQ(::stat("/dev/full", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode)) << "/dev/full is still the device";
}

TEST(FichierListe, FifoWithoutReaderCannotBeCreatedAndDoesNotBlock) {
  TDossierTemporaire t;
  const std::string fifo = t / "tube";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  TListeApi liste;
  EXPECT_EQ(MessageDe([&] { SauveListe(liste, fifo); }),
            "Impossible de cr\xE9"
            "er le fichier " +
                fifo);
}

}  // namespace
}  // namespace vorsil
