#pragma once

#include "ListeOperations.h"

namespace vorsil {

// Opens a batch update of a list and ends it on every way out.
class TLotOuvert {
 public:
  explicit TLotOuvert(IListeOperations& liste) : liste_(liste) { liste_.BeginUpdate(); }
  ~TLotOuvert() { liste_.EndUpdate(); }
  TLotOuvert(const TLotOuvert&) = delete;
  TLotOuvert& operator=(const TLotOuvert&) = delete;

 private:
  IListeOperations& liste_;
};

}  // namespace vorsil
