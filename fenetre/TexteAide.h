#pragma once

#include <string>
#include <string_view>

namespace vorsil {

// The help window's text, the same in every shell: 30 lines of
// Windows-1252 bytes joined by `finDeLigne` ("\r\n" for a Win32 memo,
// "\n" for Qt's); the last line is empty.
std::string TexteAide(std::string_view finDeLigne);

}  // namespace vorsil
