#pragma once

#include <string>

namespace vorsil::outil {

// `vorsil harvest DOSSIER [-o FICHIER] [--jobs N]`: the window's harvest of
// DOSSIER (RegleRecolte's settings) on `travaux` threads (1: the window's
// own way; any number gives the same bytes), written as a list file to
// `sortie` (standard output when empty or "-"). An empty DOSSIER, or one
// that is missing or no folder, prints a message naming it and returns 2
// without writing anything. On a failure of the harvest (memory included),
// prints its message, still writes the entries found so far, and returns 1;
// a failed write of the output returns 1 too; 0 otherwise.
int CommandeRecolte(const std::string& dossier, const std::string& sortie, unsigned travaux);

}  // namespace vorsil::outil
