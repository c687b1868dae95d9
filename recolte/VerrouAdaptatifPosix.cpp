#include <pthread.h>

#include <new>
#include <system_error>

#include "VerrouAdaptatif.h"

namespace vorsil::outil {

namespace {

pthread_mutex_t* Hote(unsigned char* place) {
  return std::launder(reinterpret_cast<pthread_mutex_t*>(place));
}

}  // namespace

// The C library's adaptive mutex, which spins a while before it sleeps.
TVerrouAdaptatif::TVerrouAdaptatif() {
  static_assert(sizeof(pthread_mutex_t) <= sizeof hote_ &&
                alignof(pthread_mutex_t) <= alignof(std::max_align_t));
  pthread_mutex_t* verrou = new (hote_) pthread_mutex_t;
  pthread_mutexattr_t attributs;
  ::pthread_mutexattr_init(&attributs);
  ::pthread_mutexattr_settype(&attributs, PTHREAD_MUTEX_ADAPTIVE_NP);
  ::pthread_mutex_init(verrou, &attributs);
  ::pthread_mutexattr_destroy(&attributs);
}

TVerrouAdaptatif::~TVerrouAdaptatif() {
  ::pthread_mutex_destroy(Hote(hote_));
}

void TVerrouAdaptatif::lock() {
  const int erreur = ::pthread_mutex_lock(Hote(hote_));
  if (erreur != 0) throw std::system_error(erreur, std::generic_category());
}

void TVerrouAdaptatif::unlock() {
  ::pthread_mutex_unlock(Hote(hote_));
}

bool TVerrouAdaptatif::try_lock() {
  return ::pthread_mutex_trylock(Hote(hote_)) == 0;
}

}  // namespace vorsil::outil
