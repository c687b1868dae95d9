#pragma once

#include <functional>
#include <memory>

namespace vorsil::outil {

// The host's threads of a pool, each running the same body: started one by
// one, as many as the host grants, and joined together.
class TFilsPool {
 public:
  explicit TFilsPool(std::function<void()> corps);
  // Joins the threads still running.
  ~TFilsPool();
  TFilsPool(const TFilsPool&) = delete;
  TFilsPool& operator=(const TFilsPool&) = delete;

  // How many of `voulus` threads may start under the host's limits of
  // memory (all of them where the host sets none).
  static unsigned Permis(unsigned voulus);
  // Makes room for `nombre` threads; throws std::bad_alloc.
  void Reserve(unsigned nombre);
  // Starts one more thread; false when the host refuses it.
  bool Demarre();
  // Waits for every thread started to end.
  void Joint();

 private:
  struct THote;  // the host's thread handles

  std::function<void()> corps_;
  std::unique_ptr<THote> hote_;
};

}  // namespace vorsil::outil
