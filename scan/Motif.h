#pragma once

#include <string_view>

namespace vorsil {

// Whether `nom` matches the wildcard pattern `motif`: "*" matches any run of
// bytes, "?" any one byte, other bytes themselves with ASCII letters
// compared without regard to case. "*.*" matches every name, with or
// without a dot. An empty pattern, or one holding "/", matches nothing.
bool CorrespondMotif(std::string_view motif, std::string_view nom);

}  // namespace vorsil
