/*
 * Reads a thread count strictly, refusing signs, spaces and values out of range.
 */
#include "Travaux.h"

namespace vorsil::outil {

std::optional<unsigned> LitTravaux(std::string_view texte) {
  if (texte.empty()) return std::nullopt;
  unsigned n = 0;
  for (const char c : texte) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<unsigned>(c - '0');
    // Checked at each digit, so n never exceeds 2569 and cannot overflow, however long the text.
    if (n > kTravauxMax) return std::nullopt;
  }
  // Reached by "0" or "000"; leading zeros are otherwise accepted, "007" giving 7.
  if (n < 1) return std::nullopt;
  return n;
}

}  // namespace vorsil::outil
