/*
 * Makes special files inside a test's temporary folder and assembles the table of cases that uses
 * them. Each row holds a function, so its FIFO or socket is made only when a test calls it with a
 * folder. A failed system call is recorded by an EXPECT check, and the helper still returns the
 * path.
 */
#include "FichiersNonReguliers.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace vorsil::test {

std::string FaitTube(const TDossierTemporaire& t, const std::string& nom) {
  const std::string chemin = t / nom;
  EXPECT_EQ(::mkfifo(chemin.c_str(), 0600), 0) << chemin;
  return chemin;
}

std::string FaitPrise(const TDossierTemporaire& t, const std::string& nom) {
  const std::string chemin = t / nom;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  EXPECT_GE(fd, 0);
  sockaddr_un adresse{};
  adresse.sun_family = AF_UNIX;
  EXPECT_LT(chemin.size(), sizeof adresse.sun_path) << chemin;
  // The copy stops one byte short of the array, so the zeroed structure keeps its terminator; with
  // the 108 bytes of Linux, a path of 107 still fits.
  chemin.copy(adresse.sun_path, sizeof adresse.sun_path - 1);
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0) << chemin;
  EXPECT_EQ(::listen(fd, 1), 0) << chemin;
  return chemin;
}

std::string FaitLien(const TDossierTemporaire& t, const std::string& nom,
                     const std::string& cible) {
  const std::string chemin = t / nom;
  // symlink does not look at the target, so a link to a missing file is made as well.
  EXPECT_EQ(::symlink(cible.c_str(), chemin.c_str()), 0) << chemin;
  return chemin;
}

std::vector<CasFichierNonRegulier> FichiersNonReguliers(
    std::initializer_list<CasFichierNonRegulier> autres) {
  std::vector<CasFichierNonRegulier> cas{
      {"FifoWithoutWriter", [](const auto& t) { return FaitTube(t, "tube"); }},
      {"EndlessDevice", [](const auto&) { return std::string("/dev/zero"); }},
      {"EmptyDevice", [](const auto&) { return std::string("/dev/null"); }},
      {"Socket", [](const auto& t) { return FaitPrise(t, "prise"); }},
      {"Terminal", [](const auto&) { return std::string("/dev/tty"); }},
  };
  cas.insert(cas.end(), autres.begin(), autres.end());
  return cas;
}

}  // namespace vorsil::test
