#pragma once

#include <string_view>

namespace vorsil {

// Where the build dialog starts: the host's usual place for Pascal
// sources ("c:\program files\borland" on Windows, the Free Pascal sources'
// folder elsewhere). One file per host gives it.
std::string_view DossierSourcesHote();

}  // namespace vorsil
