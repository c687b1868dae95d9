#pragma once

#include <set>

#include "ListageDossier.h"
#include "VerrouAdaptatif.h"

namespace vorsil::outil {

// The real folders claimed ahead of the walk, each by the first path that
// read it, from any thread.
class TRevendications {
 public:
  // Whether `identite` was not claimed before; claims it. False too when
  // memory runs short: the walk then reads that folder itself.
  bool Revendique(const TIdentiteDossier& identite);

 private:
  TVerrouAdaptatif verrou_;
  std::set<TIdentiteDossier> revendiquees_;
};

}  // namespace vorsil::outil
