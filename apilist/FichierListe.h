#pragma once

#include <string>
#include <string_view>

#include "ListeApi.h"

namespace vorsil {

// Writes the list text, byte for byte, to `chemin`. A regular file is
// replaced only once every byte is written (a temporary file in the same
// folder renamed over it, keeping its permissions), so a failed save leaves
// the old file whole. A target that exists and is not a regular file (a
// device, a FIFO) is written in place. Throws EListeErreur:
// "Impossible de créer le fichier %s" or "Erreur à l'enregistrement du flux".
void SauveListe(const TListeApi& liste, const std::string& chemin);

// Replaces the whole list by the file's text (line ends made CR LF, NUL
// dropped) and raises the capacity to TListeApi::kCapaciteChargee. Throws
// EListeErreur "Impossible d'ouvrir le fichier %s" (or "Erreur de lecture du
// flux" when reading fails after the open); the list is then unchanged.
void ChargeListe(TListeApi& liste, const std::string& chemin);

}  // namespace vorsil
