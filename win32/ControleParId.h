#pragma once

#include <windows.h>

namespace vorsil::win32 {

// The control with id `id` among the descendants of `fenetre` (a control
// inside a panel included), or nullptr when it has none; what the tools
// that read or time the running window from outside look a control up by.
HWND ControleParId(HWND fenetre, int id);

}  // namespace vorsil::win32
