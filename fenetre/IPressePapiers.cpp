/*
 * Turns CR LF pairs into LF in one pass, copying the stretches between CRs whole: "a\r\nb\rc"
 * gives "a\nb\rc".
 */
#include "IPressePapiers.h"

#include <cstring>

namespace vorsil {

std::string FinsDeLigneEnLF(std::string_view texte) {
  std::string resultat;
  resultat.reserve(texte.size());
  const char* p = texte.data();
  const char* const fin = p + texte.size();
  while (p < fin) {
    const void* cr = std::memchr(p, '\r', static_cast<std::size_t>(fin - p));
    const char* arret = cr != nullptr ? static_cast<const char*>(cr) : fin;
    resultat.append(p, static_cast<std::size_t>(arret - p));
    if (arret == fin) break;
    const bool paire = arret + 1 < fin && arret[1] == '\n';
    if (!paire) resultat += '\r';  // a CR alone stays
    // Steps over the CR only; the LF of a pair is copied with the next stretch.
    p = arret + 1;
  }
  return resultat;
}

}  // namespace vorsil
