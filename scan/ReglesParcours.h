#pragma once

#include <cstdint>
#include <string>

#include "Chemins.h"
#include "ListageDossier.h"

namespace vorsil {

// The walk's rules for the entries of a folder, shared by the scanner and
// by whatever lists folders ahead of it, so that both walk the same tree.

// Whether an entry of a file pass is reported as a file: folders never are.
inline bool EstFichierDuParcours(const TEntreeDossier& entree) {
  return (entree.attributs & kRepertoire) == 0;
}

// Whether an entry of the subfolder pass is walked into: a folder other
// than "." and "..".
inline bool EstSousDossierDuParcours(const TEntreeDossier& entree) {
  return entree.nom != "." && entree.nom != ".." && (entree.attributs & kRepertoire) != 0;
}

// Whether a folder `niveau` levels below the root lies beyond the deepest
// level walked (`maxPenetration`; negative: no limit).
inline bool AuDelaDuParcours(std::int32_t niveau, std::int32_t maxPenetration) {
  return maxPenetration >= 0 && niveau > maxPenetration;
}

// A folder's path as the walk names it: without a trailing separator.
inline void RetireSeparateurFinal(std::string& dossier) {
  if (!dossier.empty() && dossier.back() == kSeparateur) dossier.pop_back();
}

}  // namespace vorsil
