#pragma once

#include <string>
#include <string_view>

namespace vorsil {

// The folder of the executable at `chemin`: everything up to its last
// separator (or drive colon), without that separator, except at the root
// ("/" on Linux, "c:\" on Windows), which keeps it.
std::string DossierDuProgramme(std::string_view chemin);

}  // namespace vorsil
