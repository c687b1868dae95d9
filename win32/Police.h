#pragma once

#include <windows.h>

namespace vorsil::win32 {

// The windows' font: "MS Sans Serif", 11 pixels high at 96 dots per inch
// (scaled to `ppp`), neither bold nor italic, default character set. Made
// once for each `ppp`; lives until the program ends.
HFONT PoliceFenetre(int ppp = 96);

}  // namespace vorsil::win32
