#include "PorteRessources.h"

namespace vorsil::outil {

// A worker counts itself in, then looks: when the walk's thread is alone
// it counts itself out again and waits. The walk's thread says it is alone,
// then looks at the count; so one of the two always sees the other.
void TPorteRessources::Entre() {
  for (;;) {
    dedans_.fetch_add(1);
    if (!isole_.load()) return;
    Sort();
    std::unique_lock<std::mutex> garde(verrou_);
    change_.wait(garde, [this] { return !isole_.load(); });
  }
}

void TPorteRessources::Sort() {
  if (dedans_.fetch_sub(1) == 1 && isole_.load()) Previens();
}

void TPorteRessources::Isole() {
  isole_.store(true);  // no worker enters from now on
  std::unique_lock<std::mutex> garde(verrou_);
  change_.wait(garde, [this] { return dedans_.load() == 0; });
}

void TPorteRessources::Libere() {
  {
    const std::lock_guard<std::mutex> garde(verrou_);
    isole_.store(false);
  }
  change_.notify_all();
}

// Wakes the threads that wait, under the lock so that none misses it.
void TPorteRessources::Previens() {
  const std::lock_guard<std::mutex> garde(verrou_);
  change_.notify_all();
}

}  // namespace vorsil::outil
