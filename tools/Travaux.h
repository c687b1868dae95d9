#pragma once

#include <optional>
#include <string_view>

namespace vorsil::outil {

// The most threads `--jobs` accepts.
inline constexpr unsigned kTravauxMax = 256;

// The cores this process may run on (at least 1): the default of `--jobs`.
unsigned NombreDeCoeurs();

// The value of `--jobs`: a decimal number from 1 to kTravauxMax, digits
// only; none for anything else.
std::optional<unsigned> LitTravaux(std::string_view texte);

}  // namespace vorsil::outil
