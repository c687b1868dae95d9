/*
 * Matches names against wildcard patterns byte by byte, with case folded by PlieOctet;
 * CorrespondMotif settles the special patterns before Glob runs.
 */
#include "Motif.h"

#include "Octets.h"

namespace vorsil {

namespace {

unsigned char Plie(char c) {
  return PlieOctet(static_cast<unsigned char>(c));
}

// Iterative glob with one backtrack point: linear in practice, never
// exponential.
bool Glob(std::string_view motif, std::string_view nom) {
  std::size_t m = 0, n = 0;
  std::size_t etoile = std::string_view::npos, reprise = 0;
  while (n < nom.size()) {
    if (m < motif.size() && motif[m] == '*') {
      etoile = m++;
      reprise = n;
    } else if (m < motif.size() && (motif[m] == '?' || Plie(motif[m]) == Plie(nom[n]))) {
      ++m;
      ++n;
    } else if (etoile != std::string_view::npos) {
      // The last star takes one more byte: "*ab" on "aab" fails at n = 1, resumes there with m = 1
      // and matches.
      m = etoile + 1;
      n = ++reprise;
    } else {
      return false;
    }
  }
  while (m < motif.size() && motif[m] == '*') ++m;
  return m == motif.size();
}

}  // namespace

bool CorrespondMotif(std::string_view motif, std::string_view nom) {
  if (motif.empty() || motif.find('/') != std::string_view::npos) return false;
  // Glob alone would require a dot in the name.
  if (motif == "*.*") return true;
  return Glob(motif, nom);
}

}  // namespace vorsil
