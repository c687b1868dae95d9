/*
 * Builds the prepared list's path as text, without checking that the file exists; an empty folder
 * gives the bare name.
 */
#include "Programme.h"

#include "Chemins.h"
#include "Console.h"

namespace vorsil::outil {

std::string ListePreparee() {
  const std::string programme = CheminDuProgramme();
  if (programme.empty()) return {};
  std::string dossier = DossierDuProgramme(programme);
  if (!dossier.empty() && dossier.back() != kSeparateur) dossier += kSeparateur;
  return dossier + kNomListePreparee;
}

}  // namespace vorsil::outil
