/*
 * Only one host's definition of this function may be linked in.
 */
#include "DossierSources.h"

namespace vorsil {

std::string_view DossierSourcesHote() {
  return "/usr/share/fpcsrc";
}

}  // namespace vorsil
