#pragma once

#include <windows.h>

namespace vorsil::win32 {

// The help button's picture: the system's question-mark icon, `cote`
// pixels square, scaled smoothly (alpha included) from the nearest of its
// images at least that large, followed by `marge` transparent columns so
// that the caption beside it keeps its distance. The caller owns the icon
// (DestroyIcon); null when the system has no such icon.
HICON CreeImageAide(int cote, int marge);

}  // namespace vorsil::win32
