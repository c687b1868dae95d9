#pragma once

#include <string>

// The failures of the file operations, shared by every host's
// implementation: each throws EListeErreur with the list's own text.
namespace vorsil::systeme {

// "Impossible d'ouvrir le fichier %s" with `chemin`.
[[noreturn]] void EchecOuverture(const std::string& chemin);

// "Impossible de créer le fichier %s" with `chemin`.
[[noreturn]] void EchecCreation(const std::string& chemin);

// "Erreur à l'enregistrement du flux".
[[noreturn]] void EchecEcriture();

}  // namespace vorsil::systeme
