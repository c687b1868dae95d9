#pragma once

#include <string>

namespace vorsil::outil {

// The name of the prepared list that comes with the program.
inline constexpr const char* kNomListePreparee = "Vorsil.txt";

// The prepared list of the running program: the folder of its executable
// (links followed, so /usr/bin/vorsil gives /usr/lib/vorsil) joined to
// kNomListePreparee; empty when the system does not tell the path.
std::string ListePreparee();

// Whether standard input is a terminal (a console on Windows).
bool EntreeEstTerminal();

// Whether standard output is a terminal that obeys colour escapes: any
// terminal on Linux; on Windows a console whose escape processing is on
// (the tool turns it on where the console has it).
bool SortieEnCouleur();

}  // namespace vorsil::outil
