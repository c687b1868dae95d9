/*
 * The returned view stays valid, as it refers to a literal.
 */
#include "DossierSources.h"

namespace vorsil {

std::string_view DossierSourcesHote() {
  return "c:\\program files\\borland";
}

}  // namespace vorsil
