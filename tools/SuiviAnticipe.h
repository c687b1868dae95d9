#pragma once

#include <string>
#include <vector>

#include "ListageDossier.h"

namespace vorsil::outil {

// What a listing ahead of the walk tells about the folders it lists, so
// that their files can be read ahead too. Called from any thread, without
// the listing's lock.
class ISuiviAnticipe {
 public:
  virtual ~ISuiviAnticipe() = default;
  // The file pass of `dossier` gave `entrees` (folders among them), in order.
  virtual void FichiersVus(const std::string& dossier,
                           const std::vector<TEntreeDossier>& entrees) = 0;
  // The walk is done with everything below `dossier`.
  virtual void DossierOublie(const std::string& dossier) = 0;
};

}  // namespace vorsil::outil
