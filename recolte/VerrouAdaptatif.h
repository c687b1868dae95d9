#pragma once

#include <cstddef>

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
  // The host's lock, made in place by VerrouAdaptatifPosix.cpp or
  // VerrouAdaptatifWindows.cpp, so that taking it follows no pointer.
  alignas(std::max_align_t) unsigned char hote_[64];
};

}  // namespace vorsil::outil
