#pragma once

#include <string>

namespace vorsil::outil {

// `vorsil search TEXTE [FICHIER]`: prints, each followed by one LF, the
// entries of the list file `fichier` (standard input when "-") that contain
// `texte`, ASCII case folded. A file is read only if it is a regular file,
// opened without blocking. Returns 0 when something matched, 1 when nothing
// did, 2 when the name is empty, the file cannot be opened or read, memory
// runs out, or the output cannot be written.
int CommandeRecherche(const std::string& texte, const std::string& fichier);

}  // namespace vorsil::outil
