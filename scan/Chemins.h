#pragma once

#include <string>
#include <string_view>

#include "Separateurs.h"  // the host's: kSeparateur, kRacine, FinDeDossier

namespace vorsil {

// The file name part of a path: the characters after its last separator
// (or drive colon on Windows); the whole path when it has none.
inline std::string_view NomDeFichier(std::string_view chemin) {
  std::size_t i = chemin.size();
  while (i > 0 && !FinDeDossier(chemin[i - 1])) --i;
  return chemin.substr(i);
}

// The folder part of a path, up to and including its last separator (or
// drive colon); empty when it has none.
inline std::string_view PartieDossier(std::string_view chemin) {
  return chemin.substr(0, chemin.size() - NomDeFichier(chemin).size());
}

// The folder of the executable at `chemin`: everything up to its last
// separator (or drive colon), without that separator, except at the root
// ("/" on Linux, "c:\" on Windows), which keeps it.
inline std::string DossierDuProgramme(std::string_view chemin) {
  std::string dossier(PartieDossier(chemin));
  if (dossier.size() < 2 || dossier.back() != kSeparateur) return dossier;
  if (FinDeDossier(dossier[dossier.size() - 2])) return dossier;  // "c:\"
  dossier.pop_back();
  return dossier;
}

}  // namespace vorsil
