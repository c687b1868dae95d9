#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorsil::outil {

// The bytes that put `ligne` (UTF-8, no line end) on a terminal's line in
// place of the one shown there, `largeur` characters wide (0: none), with
// the cursor left at its end; `largeur` becomes the width of `ligne`.
// Where the terminal obeys escapes: "\r\x1b[K" and the line. Otherwise
// "\r", the line, blanks over what is left of the old one, and as many
// backspaces.
std::string RemplaceLigne(std::string_view ligne, std::size_t& largeur, bool echappements);

}  // namespace vorsil::outil
