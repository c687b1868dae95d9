#pragma once

#include <string>

namespace vorsil::outil {

// `vorsil search TEXTE [FICHIER]`: prints, each followed by one LF, the
// entries of the list file `fichier` (standard input when empty or "-")
// that contain `texte`, ASCII case folded. Returns 0 when something
// matched, 1 when nothing did, 2 when the file cannot be opened or read.
int CommandeRecherche(const std::string& texte, const std::string& fichier);

}  // namespace vorsil::outil
