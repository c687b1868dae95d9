// Reading source files on Windows: the bytes unchanged, the sharing rule
// (readers only) and the system's error codes, through the harvest too.

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "AnalyseFichier.h"
#include "ArbreWindows.h"
#include "DetenteurWindows.h"
#include "EInOutError.h"
#include "EtiquetteMuette.h"
#include "LecteurOctetsWindows.h"
#include "ListeApi.h"
#include "OutilsTest.h"

namespace vorsil {
namespace {

using test::TArbre;
using test::TDetenteur;

// A read that gives 0 bytes ends the loop; a short read does not, and only the `n` bytes it
// delivered are appended, so zero bytes in the text are kept too.
std::string LitTout(IFichierLu& fichier) {
  std::string texte;
  char tampon[4096];
  while (const std::size_t n = fichier.Lit(tampon, sizeof tampon)) texte.append(tampon, n);
  return texte;
}

// Returns 0 when the file opens, and then leaves `*message` as it was. The opened file is a
// temporary, destroyed at the end of its statement, so no call leaves it open for the next one.
// Exceptions of other types go on to the test.
int CodeOuverture(const std::string& chemin, std::string* message = nullptr) {
  try {
    TOuvreurFichiersWindows().Ouvre(chemin);
  } catch (const EInOutError& e) {
    if (message != nullptr) *message = e.what();
    return e.Code();
  }
  return 0;
}

TEST(LecteurWindows, ReadsTheBytesUnchanged) {
  TArbre t;
  std::string octets;
  // The 20000 turns make 288890 bytes, so `LitTout` needs at least 71 reads of 4096 bytes and the
  // mixed line ends and bytes 26 fall at many places in its buffer.
  for (int i = 0; i < 20000; ++i) octets += "ligne\r\n\x1a\r" + std::to_string(i) + "\n";
  const std::string chemin = t.Fichier("gros.pas", octets);
  // The opener is a temporary that is gone after this line, so the file must be readable without
  // it.
  std::unique_ptr<IFichierLu> fichier = TOuvreurFichiersWindows().Ouvre(chemin);
  EXPECT_EQ(LitTout(*fichier), octets);
  EXPECT_NO_THROW(fichier->Ferme());
}

TEST(LecteurWindows, FailuresCarryTheSystemsCode) {
  TArbre t;
  t.Dossier("sub");
  struct : test::TCas {
    std::string chemin;
    int code;
    const char* message;
  } const cas[] = {
      {"AMissingFileIsNotFound", t / "absent.pas", 2, "Fichier introuvable"},
      {"AFileInAMissingFolderHasABadName", t / "absent\\a.pas", 3, "Nom de fichier incorrect"},
      {"AFolderIsRefused", t / "sub", 5, "Acc\xE8s au fichier refus\xE9"},
  };
  for (const auto& c : cas) {
    // Fresh for each case: an open that wrongly succeeds leaves it empty instead of showing the
    // previous case's text.
    std::string message;
    EXPECT_EQ(CodeOuverture(c.chemin, &message), c.code) << c.nom;
    EXPECT_EQ(message, c.message) << c.nom;
  }
  EXPECT_NE(CodeOuverture(t / std::string(300, 'x')), 0) << "a path too long fails to open";
}

// Another program holds the file with `acces` and `partage`; the reader,
// which shares with readers only, must then succeed (0) or fail with `code`.
struct TCasPartage : test::TCas {
  DWORD acces;
  DWORD partage;
  int code;
};

class PartageWindows : public ::testing::TestWithParam<TCasPartage> {};

TEST_P(PartageWindows, OpenFollowsTheSharingRule) {
  TArbre t;
  const std::string chemin = t.Fichier("u.pas", "implementation\r\n");
  // A named local, so that the holder is still there when the file is opened below.
  TDetenteur detenteur(chemin, GetParam().acces, GetParam().partage);
  std::string message;
  EXPECT_EQ(CodeOuverture(chemin, &message), GetParam().code);
  // 32 is the system's sharing violation, which the message gives as a bare number, unlike codes
  // 2, 3 and 5 above.
  if (GetParam().code == 32) {
    EXPECT_EQ(message, "Erreur E/S 32");
  }
}

// Windows checks sharing both ways. WriterSharingAll lets others read, but its write access
// clashes with a reader that shares reading alone, hence 32; ExclusiveReader fails the other way,
// since its share of 0 refuses the second reader.
INSTANTIATE_TEST_SUITE_P(Detenteurs, PartageWindows,
                         ::testing::Values(TCasPartage{"Reader", GENERIC_READ, FILE_SHARE_READ, 0},
                                           TCasPartage{"ReaderSharingAll", GENERIC_READ,
                                                       FILE_SHARE_READ | FILE_SHARE_WRITE, 0},
                                           TCasPartage{"WriterSharingAll", GENERIC_WRITE,
                                                       FILE_SHARE_READ | FILE_SHARE_WRITE, 32},
                                           TCasPartage{"ReaderWriter", GENERIC_READ | GENERIC_WRITE,
                                                       FILE_SHARE_READ, 32},
                                           TCasPartage{"ExclusiveReader", GENERIC_READ, 0, 32}),
                         test::NomDeCas());

TEST(AnalyseWindows, HarvestsARealFileAndFailsWithCode32WhileItIsWritten) {
  TArbre t;
  const std::string chemin = t.Fichier(
      "Exemple.pas",
      "unit Exemple;\r\nimplementation\r\nfunction Foo: Integer; stdcall; external 'bar.dll';\r\n");
  TOuvreurFichiersWindows ouvreur;
  TListeApi liste;
  TEtiquetteMuette compte, derniere;
  AnalyseFichier(chemin, ouvreur, liste, compte, derniere);
  EXPECT_EQ(liste.Text(),
            "Unit Exemple.pas; function Foo: Integer; stdcall; external 'bar.dll';\r\n");

  // Taken after the first harvest, which would otherwise fail with code 32 as well.
  TDetenteur redacteur(chemin, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
  try {
    AnalyseFichier(chemin, ouvreur, liste, compte, derniere);
    ADD_FAILURE() << "no error while another program writes the file";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Code(), 32);
    EXPECT_STREQ(e.what(), "Erreur E/S 32");
  }
  // The failed harvest must leave the list out of its update state, with the one line of the first
  // harvest and nothing added.
  EXPECT_FALSE(liste.EnMiseAJour());
  EXPECT_EQ(liste.Count(), 1u);
}

}  // namespace
}  // namespace vorsil
