#pragma once

#include <string>

namespace vorsil::win32 {

// The help text as stored in the help window: 30 lines of Windows-1252
// bytes, each ended by CR LF but the last, which is empty.
std::string TexteAide();

}  // namespace vorsil::win32
