#include "VerrouAdaptatif.h"

namespace vorsil::outil {

// A plain std::mutex.
TVerrouAdaptatif::TVerrouAdaptatif() = default;
TVerrouAdaptatif::~TVerrouAdaptatif() = default;

void TVerrouAdaptatif::lock() {
  hote_.lock();
}

void TVerrouAdaptatif::unlock() {
  hote_.unlock();
}

bool TVerrouAdaptatif::try_lock() {
  // False does not prove that another thread holds the lock: std::mutex lets try_lock fail
  // spuriously.
  return hote_.try_lock();
}

}  // namespace vorsil::outil
