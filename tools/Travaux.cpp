/*
 * Finds the default thread count from the cores open to the process, and parses a count given as
 * text.
 */
#include "Travaux.h"

#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace vorsil::outil {

unsigned NombreDeCoeurs() {
#ifdef __linux__
  cpu_set_t ensemble;
  CPU_ZERO(&ensemble);
  if (::sched_getaffinity(0, sizeof ensemble, &ensemble) == 0) {
    const int n = CPU_COUNT(&ensemble);
    if (n > 0) return static_cast<unsigned>(n);
  }
#endif
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? n : 1;
}

std::optional<unsigned> LitTravaux(std::string_view texte) {
  if (texte.empty()) return std::nullopt;
  unsigned n = 0;
  for (const char c : texte) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<unsigned>(c - '0');
    // Tested at each digit, so n is at most 2569 before the test and cannot wrap, however long the
    // text; "007" still gives 7.
    if (n > kTravauxMax) return std::nullopt;
  }
  if (n < 1) return std::nullopt;
  return n;
}

}  // namespace vorsil::outil
