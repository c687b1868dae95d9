/*
 * Throws each file failure as EListeErreur; opening and creating pass the path apart from the
 * text, writing names no file.
 */
#include "EchecsFichier.h"

#include "EListeErreur.h"
#include "Messages.h"

namespace vorsil::systeme {

void EchecOuverture(const std::string& chemin) {
  throw EListeErreur(messages::kImpossibleOuvrir, chemin);
}

void EchecCreation(const std::string& chemin) {
  throw EListeErreur(messages::kImpossibleCreer, chemin);
}

void EchecEcriture() {
  throw EListeErreur(std::string(messages::kEnregistrementFlux));
}

}  // namespace vorsil::systeme
