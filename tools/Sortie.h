#pragma once

#include <string>
#include <string_view>

#include "Console.h"
#include "EListeErreur.h"

namespace vorsil::outil {

// A text of the program (Windows-1252 bytes) as UTF-8 text.
std::string TexteAffiche(std::string_view message);
// `octets` with every byte a terminal reading them as `lecture` could take
// as a control escaped: "\r", "\n", "\t", C0 and DEL as "\x1b"; read as
// UTF-8, a C1 byte that is not part of well-formed UTF-8 as "\x9b" and a C1
// character as "\xc2\x9b"; read as Windows-1252, a byte that stands for a
// C1 character as "\x9d". Other bytes stay as they are. With `finsDeLigne`,
// CR and LF stay too (the line ends of a list whose entries hold none).
std::string ControlesEchappes(std::string_view octets, TLectureTerminal lecture,
                              bool finsDeLigne = false);
// A path as the tool shows it: its bytes as they are (see CheminEnUtf8),
// its controls escaped as UTF-8 text's (ControlesEchappes), so that a file
// name cannot drive the terminal.
std::string CheminAffiche(std::string_view chemin);
// Prints a text of the program (Windows-1252 bytes) on standard error as
// UTF-8, prefixed with "vorsil: " and followed by a line end.
void AfficheErreur(std::string_view message);
// The same for a text of the program followed at once by a path.
void AfficheErreur(std::string_view message, std::string_view chemin);
// The same for "path: message", the failure of one file.
void AfficheErreurFichier(std::string_view chemin, std::string_view message);
// Prints a list error: its text converted, its path shown as it is.
void AfficheErreur(const EListeErreur& erreur);
// The French usage text, in UTF-8.
std::string_view TexteUsage();

}  // namespace vorsil::outil
