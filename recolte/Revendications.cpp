/*
 * Inserts folder identities in a set under one lock: of several threads offering the same one, at
 * most one gets true.
 */
#include "Revendications.h"

#include <mutex>
#include <new>

namespace vorsil::outil {

bool TRevendications::Revendique(const TIdentiteDossier& identite) {
  const std::lock_guard<TVerrouAdaptatif> garde(verrou_);
  try {
    return revendiquees_.insert(identite).second;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace vorsil::outil
