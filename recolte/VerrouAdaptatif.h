#pragma once

#include "VerrouHote.h"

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
  // The host's lock (recolte/posix or recolte/windows), set up and taken by
  // VerrouAdaptatifPosix.cpp or VerrouAdaptatifWindows.cpp.
  TVerrouHote hote_;
};

}  // namespace vorsil::outil
