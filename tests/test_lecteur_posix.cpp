// Source files on Linux: the errno codes (a refused file as root too, from a
// child process that gives up root), and files that are neither regular
// files nor folders (FIFO, device, socket, terminal) reading as empty
// instead of blocking, flooding or failing.

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "DossierTemporaire.h"
#include "EInOutError.h"
#include "FichiersNonReguliers.h"
#include "LecteurOctetsPosix.h"
#include "OutilsTest.h"

namespace vorsil {
namespace {

using test::TDossierTemporaire;
using namespace std::string_literals;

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
}

// Runs `action` in a child process that has given up root for the user and
// group nobody (65534, no supplementary groups), so that permissions hold
// for it. Returns the action's result (0 to 255), or -1 when the child could
// not give up root or did not end by itself within 10 s.
int CommeUtilisateurOrdinaire(const std::function<int()>& action) {
  const pid_t enfant = ::fork();
  if (enfant < 0) return -1;
  if (enfant == 0) {
    ::alarm(10);
    const bool ordinaire = ::setgroups(0, nullptr) == 0 && ::setresgid(65534, 65534, 65534) == 0 &&
                           ::setresuid(65534, 65534, 65534) == 0;
    ::_exit(ordinaire ? action() & 0xFF : 255);
  }
  int statut = 0;
  while (::waitpid(enfant, &statut, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(statut) || WEXITSTATUS(statut) == 255) return -1;
  return WEXITSTATUS(statut);
}

TEST(LecteurPosix, AFileThatMayNotBeReadGivesCodeFive) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file: see AsAnOrdinaryUser...";
  TDossierTemporaire t;
  const std::string fichier = t.Ecrit("f.pas", "x");
  ASSERT_EQ(::chmod(fichier.c_str(), 0), 0);
  EXPECT_EQ(CodeDe(fichier), 5);
}

TEST(LecteurPosix, AsAnOrdinaryUserAFileThatMayNotBeReadGivesCodeFive) {
  if (::geteuid() != 0) GTEST_SKIP() << "not root: AFileThatMayNotBeReadGivesCodeFive runs";
  TDossierTemporaire t;
  ASSERT_EQ(::chmod(t.Chemin().c_str(), 0711), 0);
  const std::string lisible = t.Ecrit("lisible.pas", "x");
  const std::string refuse = t.Ecrit("refuse.pas", "x");
  ASSERT_EQ(::chmod(lisible.c_str(), 0644), 0);
  ASSERT_EQ(::chmod(refuse.c_str(), 0), 0);
  const int temoin = CommeUtilisateurOrdinaire([&] { return CodeDe(lisible); });
  if (temoin == -1) GTEST_SKIP() << "this process cannot give up root";
  ASSERT_EQ(temoin, 0) << "the folders above " << t.Chemin() << " must let nobody through";
  EXPECT_EQ(CommeUtilisateurOrdinaire([&] { return CodeDe(refuse); }), 5);
}

class FichierNonRegulierTest : public ::testing::TestWithParam<test::CasFichierNonRegulier> {};

// Neither blocks, floods, nor fails: each reads as an empty file.
TEST_P(FichierNonRegulierTest, ReadsAsEmpty) {
  TDossierTemporaire t;
  const std::string chemin = GetParam().chemin(t);
  std::string octets = "<failed>";
  try {
    octets = LitTout(chemin);
  } catch (const EInOutError& e) {
    octets += e.what();
  }
  EXPECT_EQ(octets, "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, FichierNonRegulierTest,
    ::testing::ValuesIn(test::FichiersNonReguliers({
        {"TerminalMaster", [](const auto&) { return "/dev/ptmx"s; }},
        {"LinkToASocket",
         [](const auto& t) { return test::FaitLien(t, "lien.pas", test::FaitPrise(t, "prise2")); }},
    })),
    test::NomDeCas());

TEST(LecteurPosix, ErrnoTable) {
  EXPECT_EQ(CodeDepuisErrno(ENOENT), 2);
  EXPECT_EQ(CodeDepuisErrno(ENOTDIR), 3);
  EXPECT_EQ(CodeDepuisErrno(ENAMETOOLONG), 3);
  EXPECT_EQ(CodeDepuisErrno(EMFILE), 4);
  EXPECT_EQ(CodeDepuisErrno(ENFILE), 4);
  EXPECT_EQ(CodeDepuisErrno(EACCES), 5);
  EXPECT_EQ(CodeDepuisErrno(EPERM), 5);
  EXPECT_EQ(CodeDepuisErrno(EIO), EIO);
  EXPECT_EQ(CodeDepuisErrno(ENOMEM), 8);
  // Memory from the system reads as memory, not as an I/O error; errno 8
  // (ENOEXEC) keeps its own number.
  EXPECT_STREQ(ErreurDepuisErrno(ENOMEM).what(), "M\xE9moire insuffisante");
  EXPECT_STREQ(ErreurDepuisErrno(ENOEXEC).what(), "Erreur E/S 8");
  EXPECT_TRUE(ErreurDepuisErrno(ENOMEM).ManqueDeRessources());
  EXPECT_TRUE(ErreurDepuisErrno(EMFILE).ManqueDeRessources());
  EXPECT_FALSE(ErreurDepuisErrno(EIO).ManqueDeRessources());
}

}  // namespace
}  // namespace vorsil
