#pragma once

#include <string>
#include <string_view>

// The file operations list files need from the host; one implementation per
// operating system (FichierSystemePosix.cpp, ...).
namespace vorsil::systeme {

// The whole content of the file at `chemin`. Throws EListeErreur
// "Impossible d'ouvrir le fichier %s" when it cannot be opened (or is a
// folder), "Erreur de lecture du flux" when a read fails.
std::string LitTout(const std::string& chemin);

// Writes `texte` to `chemin` as SauveListe describes.
void EcritRemplace(std::string_view texte, const std::string& chemin);

}  // namespace vorsil::systeme
