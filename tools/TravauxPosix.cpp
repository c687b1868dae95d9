#include <sched.h>

#include <thread>

#include "Travaux.h"

namespace vorsil::outil {

// The CPUs of the process's affinity mask, so that `taskset` lowers it.
unsigned NombreDeCoeurs() {
  cpu_set_t ensemble;
  CPU_ZERO(&ensemble);
  if (::sched_getaffinity(0, sizeof ensemble, &ensemble) == 0) {
    const int n = CPU_COUNT(&ensemble);
    if (n > 0) return static_cast<unsigned>(n);
  }
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? n : 1;
}

}  // namespace vorsil::outil
