#pragma once

#include <string>
#include <string_view>

#include "EListeErreur.h"

namespace vorsil::outil {

// A text of the program (Windows-1252 bytes) as UTF-8 text.
std::string TexteAffiche(std::string_view message);
// A path as the tool shows it: its bytes as they are (see CheminEnUtf8),
// its controls escaped as UTF-8 text's (ControlesEchappes, Echappement.h),
// so that a file
// name cannot drive the terminal.
std::string CheminAffiche(std::string_view chemin);
// Prints a text of the program (Windows-1252 bytes) on standard error as
// UTF-8, prefixed with "vorsil: " and followed by a line end.
void AfficheErreur(std::string_view message);
// The same for a text of the program followed at once by a path.
void AfficheErreur(std::string_view message, std::string_view chemin);
// The same for "path: message", the failure of one file.
void AfficheErreurFichier(std::string_view chemin, std::string_view message);
// The same followed at once by a name, shown as a path is.
void AfficheErreurFichier(std::string_view chemin, std::string_view message, std::string_view nom);
// Prints a list error: its text converted, its path shown as it is.
void AfficheErreur(const EListeErreur& erreur);
// The French usage text, in UTF-8.
std::string_view TexteUsage();

}  // namespace vorsil::outil
