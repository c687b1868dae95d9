#include "LigneProgression.h"

namespace vorsil::outil {

namespace {

// The characters of UTF-8 text: every byte but the continuation ones.
std::size_t Caracteres(std::string_view utf8) {
  std::size_t n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

}  // namespace

std::string RemplaceLigne(std::string_view ligne, std::size_t& largeur, bool echappements) {
  const std::size_t ancienne = largeur;
  largeur = Caracteres(ligne);
  std::string octets = echappements ? "\r\x1b[K" : "\r";
  octets.append(ligne);
  if (echappements || ancienne <= largeur) return octets;
  const std::size_t reste = ancienne - largeur;
  octets.append(reste, ' ');
  octets.append(reste, '\b');
  return octets;
}

}  // namespace vorsil::outil
