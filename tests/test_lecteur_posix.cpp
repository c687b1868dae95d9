// Source files on Linux: the errno codes, and files that are not regular
// (FIFO, device) reading as empty instead of blocking or flooding.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DossierTemporaire.h"
#include "EInOutError.h"
#include "LecteurOctetsPosix.h"

namespace vorsil {
namespace {

using test::TDossierTemporaire;

std::string LitTout(const std::string& chemin) {
  TOuvreurFichiersPosix ouvreur;
  auto f = ouvreur.Ouvre(chemin);
  std::string octets;
  char tampon[4096];
  for (std::size_t n; (n = f->Lit(tampon, sizeof tampon)) > 0;) {
    octets.append(tampon, n);
    if (octets.size() > (1u << 20)) break;  // a flood: the test fails below
  }
  f->Ferme();
  return octets;
}

int CodeDe(const std::string& chemin) {
  try {
    LitTout(chemin);
  } catch (const EInOutError& e) {
    return e.Code();
  }
  return 0;
}

TEST(LecteurPosix, ReadsARegularFile) {
  TDossierTemporaire t;
  EXPECT_EQ(LitTout(t.Ecrit("a.pas", "abc\r\n\xE9")), "abc\r\n\xE9");
}

TEST(LecteurPosix, ErrnoBecomesTheCodeOfTheMessageTable) {
  TDossierTemporaire t;
  const std::string fichier = t.Ecrit("f.pas", "x");
  EXPECT_EQ(CodeDe(t / "absent.pas"), 2);
  EXPECT_EQ(CodeDe(fichier + "/sous.pas"), 3);
  EXPECT_EQ(CodeDe(t / std::string(5000, 'n')), 3);
  EXPECT_EQ(CodeDe(t.Cree("Old.pas")), 21) << "a folder fails at its first read (EISDIR)";
  if (::geteuid() != 0) {
    ::chmod(fichier.c_str(), 0);
    EXPECT_EQ(CodeDe(fichier), 5);
  }
}

TEST(LecteurPosix, FifoAndDevicesReadAsEmpty) {
  TDossierTemporaire t;
  const std::string fifo = t / "tube.pas";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(LitTout(fifo), "") << "no writer: must not block";
  EXPECT_EQ(LitTout("/dev/zero"), "") << "a device must not flood the harvest";
  EXPECT_EQ(LitTout("/dev/null"), "");
}

TEST(LecteurPosix, ErrnoTable) {
  EXPECT_EQ(CodeDepuisErrno(ENOENT), 2);
  EXPECT_EQ(CodeDepuisErrno(ENOTDIR), 3);
  EXPECT_EQ(CodeDepuisErrno(ENAMETOOLONG), 3);
  EXPECT_EQ(CodeDepuisErrno(EMFILE), 4);
  EXPECT_EQ(CodeDepuisErrno(ENFILE), 4);
  EXPECT_EQ(CodeDepuisErrno(EACCES), 5);
  EXPECT_EQ(CodeDepuisErrno(EPERM), 5);
  EXPECT_EQ(CodeDepuisErrno(EIO), EIO);
}

}  // namespace
}  // namespace vorsil
