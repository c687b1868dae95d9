/*
 * Builds the lock on a pthread mutex of the adaptive type under glibc on Linux, and elsewhere
 * forwards to the member's own lock, unlock and try_lock.
 */
#include "VerrouAdaptatif.h"

#include <system_error>

namespace vorsil::outil {

#if defined(__linux__) && defined(__GLIBC__)

TVerrouAdaptatif::TVerrouAdaptatif() {
  pthread_mutexattr_t attributs;
  ::pthread_mutexattr_init(&attributs);
  ::pthread_mutexattr_settype(&attributs, PTHREAD_MUTEX_ADAPTIVE_NP);
  ::pthread_mutex_init(&verrou_, &attributs);
  ::pthread_mutexattr_destroy(&attributs);
}

TVerrouAdaptatif::~TVerrouAdaptatif() {
  ::pthread_mutex_destroy(&verrou_);
}

void TVerrouAdaptatif::lock() {
  const int erreur = ::pthread_mutex_lock(&verrou_);
  // The pthread call returns its error code instead of setting errno, so that returned value goes
  // into the exception.
  if (erreur != 0) throw std::system_error(erreur, std::generic_category());
}

void TVerrouAdaptatif::unlock() {
  ::pthread_mutex_unlock(&verrou_);
}

bool TVerrouAdaptatif::try_lock() {
  // Never waits: a nonzero result, such as EBUSY when the lock is held, becomes false and nothing
  // is thrown.
  return ::pthread_mutex_trylock(&verrou_) == 0;
}

#else

TVerrouAdaptatif::TVerrouAdaptatif() = default;
TVerrouAdaptatif::~TVerrouAdaptatif() = default;

void TVerrouAdaptatif::lock() {
  verrou_.lock();
}

void TVerrouAdaptatif::unlock() {
  verrou_.unlock();
}

bool TVerrouAdaptatif::try_lock() {
  return verrou_.try_lock();
}

#endif

}  // namespace vorsil::outil
