#pragma once

#include <mutex>

#if defined(__linux__) && defined(__GLIBC__)
#include <pthread.h>
#endif

namespace vorsil::outil {

// A lock for short holds shared by many threads: on Linux, a thread that
// finds it taken spins a little (while the holder runs) before it sleeps,
// so that a brief hold costs no sleep and no wake-up; elsewhere a plain
// std::mutex. Lockable; use it with std::condition_variable_any.
class TVerrouAdaptatif {
 public:
  TVerrouAdaptatif();
  ~TVerrouAdaptatif();
  TVerrouAdaptatif(const TVerrouAdaptatif&) = delete;
  TVerrouAdaptatif& operator=(const TVerrouAdaptatif&) = delete;

  void lock();
  void unlock();
  bool try_lock();

 private:
#if defined(__linux__) && defined(__GLIBC__)
  pthread_mutex_t verrou_;
#else
  std::mutex verrou_;
#endif
};

}  // namespace vorsil::outil
