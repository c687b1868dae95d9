#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "DossierTemporaire.h"
#include "OutilsTest.h"

namespace vorsil::test {

// A row of the special-file table: a file that is neither a regular file
// nor a folder (FIFO, device, socket, terminal), which `chemin` makes in,
// or finds beside, the test's folder and names. A reader of sources or of
// lists must neither block on one, nor read it forever, nor crash.
struct CasFichierNonRegulier : TCas {
  CasFichierNonRegulier(const char* n, std::function<std::string(const TDossierTemporaire&)> c)
      : TCas(n), chemin(std::move(c)) {}
  std::function<std::string(const TDossierTemporaire&)> chemin;
};

// Makes the FIFO `nom` in `t`, which no program opens; returns its path.
std::string FaitTube(const TDossierTemporaire& t, const std::string& nom);

// Makes a listening socket named `nom` in `t`; returns its path. Its
// descriptor stays open until the process ends.
std::string FaitPrise(const TDossierTemporaire& t, const std::string& nom);

// Makes the symbolic link `nom` in `t`, which leads to `cible`; returns its path.
std::string FaitLien(const TDossierTemporaire& t, const std::string& nom, const std::string& cible);

// The rows every reader meets: a FIFO without a writer, an endless device
// (/dev/zero), an empty device (/dev/null), a socket and a terminal
// (/dev/tty); then `autres`, the rows of one reader alone.
std::vector<CasFichierNonRegulier> FichiersNonReguliers(
    std::initializer_list<CasFichierNonRegulier> autres = {});

}  // namespace vorsil::test
