#pragma once

#include <string>

namespace vorsil::outil {

// The name of the prepared list that comes with the program.
inline constexpr const char* kNomListePreparee = "Vorsil.txt";

// The prepared list of the running program: the folder of its executable
// (links followed, so /usr/bin/vorsil gives /usr/lib/vorsil) joined to
// kNomListePreparee; empty when the system does not tell the path.
std::string ListePreparee();

}  // namespace vorsil::outil
