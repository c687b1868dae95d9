#pragma once

#include <string>
#include <string_view>

#include "FichierSysteme.h"
#include "ListeApi.h"

namespace vorsil {

// Writes the list text, byte for byte, to `chemin`. A regular file is
// replaced only once every byte is written (a temporary file in the same
// folder renamed over it, keeping its permissions, owner and extended
// attributes), or rewritten in place after a copy of its old bytes (a file
// with other names, in a folder that takes no new file, or whose owner or
// attributes a new file cannot have), so a failed save leaves the old file
// whole. Saves to one file, in any process, follow one another. A target
// that exists and is not a regular file (a device, a FIFO) is written in
// place. Returns the copy that an interrupted earlier save left, kept, or
// "". Throws EListeErreur (FichierSysteme.h, SauvegardePosix.h): "Impossible
// de créer le fichier %s", "Erreur à l'enregistrement du flux", and the
// messages of a busy file, a refused link or a kept copy.
std::string SauveListe(const TListeApi& liste, const std::string& chemin);

// Replaces the whole list by the file's text (line ends made CR LF, NUL
// dropped) and raises the capacity to TListeApi::kCapaciteChargee. Only a
// regular file is read, and opening it never blocks. Throws EListeErreur
// "Impossible d'ouvrir le fichier %s" (anything but a regular file, or one
// that cannot be opened), "Erreur de lecture du flux" (a read fails after
// the open), "Erreur d'insertion de ligne RichEdit" (the text is larger
// than that capacity); std::bad_alloc when memory runs out. The list is
// then unchanged.
void ChargeListe(TListeApi& liste, const std::string& chemin);

// The same load from an open stream, whose text may hold at most
// `capacite` characters.
void ChargeListe(TListeApi& liste, systeme::IFluxLu& flux, std::size_t capacite);

}  // namespace vorsil
