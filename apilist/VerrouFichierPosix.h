#pragma once

#include <string>

namespace vorsil::systeme {

// How long a save waits for another save of the same file to end.
inline constexpr int kAttenteVerrouMs = 60000;

// Takes the write lock that every save holds on a file while it changes
// it: an open-file-description lock over the whole of the file open for
// writing as `fd`, released when that descriptor closes. Waits while
// another save holds it, kAttenteVerrouMs at most, then throws EListeErreur
// "Fichier en cours d'enregistrement par un autre programme : %s" with
// `chemin`. A file system that has no locks lets the save go on unlocked.
void Verrouille(int fd, const std::string& chemin, int attenteMs = kAttenteVerrouMs);

}  // namespace vorsil::systeme
