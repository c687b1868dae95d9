#pragma once

#include <string>

namespace vorsil::outil {

// `vorsil harvest DOSSIER [-o FICHIER] [--jobs N]`: the window's harvest of
// DOSSIER (RegleRecolte's settings) on `travaux` threads (1: the
// window's own way; any number gives the same bytes), written as a list
// file to `sortie` (standard output when empty). On a failure, prints its
// message, still writes the entries found so far, and returns 1; 0 otherwise.
int CommandeRecolte(const std::string& dossier, const std::string& sortie, unsigned travaux);

}  // namespace vorsil::outil
