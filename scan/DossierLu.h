#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ListageDossier.h"

namespace vorsil {

// A folder already read whole: its identity and all its entries, in the
// order of its listing. Each pass delivers, in that order, the entries whose
// name matches its pattern (CorrespondMotif) and whose attributes pass its
// mask (PasseMasque).
class TDossierLu : public IDossierLu {
 public:
  TDossierLu(std::optional<TIdentiteDossier> identite, std::vector<TEntreeDossier> entrees)
      : identite_(identite), entrees_(std::move(entrees)) {}
  std::optional<TIdentiteDossier> Identite() override { return identite_; }
  std::unique_ptr<IListage> Ouvre(const std::string& motif, unsigned masque) override;

 private:
  std::optional<TIdentiteDossier> identite_;
  std::vector<TEntreeDossier> entrees_;
};

}  // namespace vorsil
