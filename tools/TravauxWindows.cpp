/*
 * Gives the hardware thread count, or 1 when the library returns 0 for unknown.
 */
#include <thread>

#include "Travaux.h"

namespace vorsil::outil {

unsigned NombreDeCoeurs() {
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? n : 1;
}

}  // namespace vorsil::outil
