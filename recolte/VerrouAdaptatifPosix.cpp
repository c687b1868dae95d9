/*
 * Sets up, takes and frees a pthread mutex of the adaptive type; a failed lock throws, while a
 * failed try only returns false.
 */
#include <system_error>

#include "VerrouAdaptatif.h"

namespace vorsil::outil {

// The C library's adaptive mutex, which spins a while before it sleeps.
TVerrouAdaptatif::TVerrouAdaptatif() {
  // Needed only until the mutex is initialised: destroying the attributes afterwards does not
  // affect it.
  pthread_mutexattr_t attributs;
  ::pthread_mutexattr_init(&attributs);
  ::pthread_mutexattr_settype(&attributs, PTHREAD_MUTEX_ADAPTIVE_NP);
  ::pthread_mutex_init(&hote_, &attributs);
  ::pthread_mutexattr_destroy(&attributs);
}

TVerrouAdaptatif::~TVerrouAdaptatif() {
  ::pthread_mutex_destroy(&hote_);
}

void TVerrouAdaptatif::lock() {
  const int erreur = ::pthread_mutex_lock(&hote_);
  if (erreur != 0) throw std::system_error(erreur, std::generic_category());
}

void TVerrouAdaptatif::unlock() {
  ::pthread_mutex_unlock(&hote_);
}

bool TVerrouAdaptatif::try_lock() {
  return ::pthread_mutex_trylock(&hote_) == 0;
}

}  // namespace vorsil::outil
