#pragma once

#include <windows.h>

namespace vorsil::win32 {

// The windows' font: "MS Sans Serif", 11 pixels high, neither bold nor
// italic, default character set. Made once; lives until the program ends.
HFONT PoliceFenetre();

}  // namespace vorsil::win32
