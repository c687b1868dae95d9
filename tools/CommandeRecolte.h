#pragma once

#include <string>

namespace vorsil::outil {

// `vorsil harvest DOSSIER [-o FICHIER]`: the window's harvest of DOSSIER
// (RegleRecolte's settings), written as a list file to `sortie`
// (standard output when empty). On a failure, prints its message, still
// writes the entries found so far, and returns 1; 0 otherwise.
int CommandeRecolte(const std::string& dossier, const std::string& sortie);

}  // namespace vorsil::outil
