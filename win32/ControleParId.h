#pragma once

#include <windows.h>

#include <string_view>

namespace vorsil::win32 {

// The control with id `id` among the descendants of `fenetre` (a control
// inside a panel included), or nullptr when it has none; what the tools
// that read or time the running window from outside look a control up by.
HWND ControleParId(HWND fenetre, int id);
// The control of the window's table named `nom` (description::kControles),
// found by its row's id; nullptr for a name the table does not hold, or a
// control `fenetre` does not have.
HWND ControleParNom(HWND fenetre, std::string_view nom);

}  // namespace vorsil::win32
