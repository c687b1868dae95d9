#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "ListageDossier.h"

namespace vorsil {

// A listing already read: delivers its entries in the order given.
class TListageLu : public IListage {
 public:
  explicit TListageLu(std::vector<TEntreeDossier> entrees) : entrees_(std::move(entrees)) {}
  bool Suivant(TEntreeDossier& entree) override {
    if (suivante_ >= entrees_.size()) return false;
    entree = std::move(entrees_[suivante_++]);
    return true;
  }

 private:
  std::vector<TEntreeDossier> entrees_;
  std::size_t suivante_ = 0;
};

}  // namespace vorsil
