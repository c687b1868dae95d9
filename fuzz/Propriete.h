#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// What the fuzz targets share: a property check that stops the run, and the
// plain reference forms of the rules they check against.
namespace vorsil::fuzz {

// Ends the run (libFuzzer keeps the input) when a property does not hold.
inline void Exige(bool tenu, const char* propriete) {
  if (tenu) return;
  std::fprintf(stderr, "broken property: %s\n", propriete);
  std::abort();
}

// The entries of a list file read byte by byte: CR LF, LF alone and CR
// alone each end an entry, NUL is dropped, and a final line end begins no
// further entry.
inline std::vector<std::string> EntreesDeListe(std::string_view octets) {
  std::vector<std::string> entrees;
  std::string courante;
  bool ouverte = false;
  for (std::size_t i = 0; i < octets.size(); ++i) {
    const char c = octets[i];
    if (c == '\r' || c == '\n') {
      entrees.push_back(courante);
      courante.clear();
      ouverte = false;
      if (c == '\r' && i + 1 < octets.size() && octets[i + 1] == '\n') ++i;
    } else if (c != '\0') {  // a NUL is dropped as if it were not there
      courante += c;
      ouverte = true;
    }
  }
  if (ouverte) entrees.push_back(courante);
  return entrees;
}

}  // namespace vorsil::fuzz
