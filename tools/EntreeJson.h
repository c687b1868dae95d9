#pragma once

#include <string>
#include <string_view>

namespace vorsil {

// One entry as a JSON object on one line (no line end): "entry" the entry
// as written, "unit" (see PartiesEntree), "kind" ("function" or
// "procedure"), "name", "library" and "imported_name" (see LitDeclaration),
// each null when the entry does not give it. Bytes are read as
// Windows-1252 characters and written in UTF-8; quotes, backslashes and
// control characters (C0, DEL, C1) are escaped.
std::string EntreeJson(std::string_view entree);

}  // namespace vorsil
