#pragma once

#include <optional>
#include <string_view>

namespace vorsil {

// The two parts of an entry "Unit " + file name + "; " + declaration: the
// unit's name (the file name without its ".pas", ".pp" or ".p", any case)
// and the declaration line, both views into the entry.
struct TPartiesEntree {
  std::string_view unite;
  std::string_view declaration;
};

// Splits `entree`. The file name ends at the first "; " that follows one
// of those extensions and comes before "function" or "procedure" (any
// case), as a harvest writes them (so that a name holding "; " stays
// whole), or at the first "; " when none does. None when the entry does
// not begin with "Unit " or has no "; " after it.
std::optional<TPartiesEntree> PartiesEntree(std::string_view entree);

}  // namespace vorsil
