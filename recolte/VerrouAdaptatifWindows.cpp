#include <mutex>
#include <new>

#include "VerrouAdaptatif.h"

namespace vorsil::outil {

namespace {

std::mutex* Hote(unsigned char* place) {
  return std::launder(reinterpret_cast<std::mutex*>(place));
}

}  // namespace

// A plain std::mutex.
TVerrouAdaptatif::TVerrouAdaptatif() {
  static_assert(sizeof(std::mutex) <= sizeof hote_ &&
                alignof(std::mutex) <= alignof(std::max_align_t));
  new (hote_) std::mutex;
}

TVerrouAdaptatif::~TVerrouAdaptatif() {
  Hote(hote_)->~mutex();
}

void TVerrouAdaptatif::lock() {
  Hote(hote_)->lock();
}

void TVerrouAdaptatif::unlock() {
  Hote(hote_)->unlock();
}

bool TVerrouAdaptatif::try_lock() {
  return Hote(hote_)->try_lock();
}

}  // namespace vorsil::outil
