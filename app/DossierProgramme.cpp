/*
 * Takes the folder part of a path and drops its closing separator unless a root needs it:
 * "/usr/bin/x" gives "/usr/bin", but "/x" gives "/".
 */
#include "DossierProgramme.h"

#include "Chemins.h"

namespace vorsil {

std::string DossierDuProgramme(std::string_view chemin) {
  std::string dossier(PartieDossier(chemin));
  if (dossier.size() < 2 || dossier.back() != kSeparateur) return dossier;
  if (FinDeDossier(dossier[dossier.size() - 2])) return dossier;  // "c:\"
  dossier.pop_back();
  return dossier;
}

}  // namespace vorsil
