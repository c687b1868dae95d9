#pragma once

#include <windows.h>

namespace vorsil::win32 {

// The windows' font: "MS Sans Serif", 11 pixels high at 96 dots per inch
// (scaled to `ppp`), neither bold nor italic, default character set; a
// face that stands in for it is narrowed until every button's caption
// fits within the button's frame. Made once for each `ppp`; lives until
// the program ends.
HFONT PoliceFenetre(int ppp = 96);

// What a button leaves its caption at `ppp`: its width less MargeLegende
// (the frame and the focus rectangle's gap on both sides), and for the
// help button less LargeurImageAide too (its picture, CoteImageAide
// pixels square, and the gap after it).
int MargeLegende(int ppp);
int CoteImageAide(int ppp);
int LargeurImageAide(int ppp);

}  // namespace vorsil::win32
