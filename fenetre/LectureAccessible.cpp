#include "LectureAccessible.h"

#include <algorithm>

#include "Cp1252.h"

namespace vorsil {

// Line `l` starts at byte DebutDeLigne(l); the l line ends before it are two
// bytes each and one unit each.
std::size_t TLectureAccessible::DebutDeLigne(std::size_t ligne) const {
  return liste_.DebutDeLigne(ligne) - ligne;
}

std::size_t TLectureAccessible::FinDeLigne(std::size_t ligne) const {
  return DebutDeLigne(ligne) + liste_.LongueurDeLigne(ligne);
}

std::size_t TLectureAccessible::NombreDUnites() const {
  return liste_.Text().size() - (liste_.NombreDeLignes() - 1);
}

std::size_t TLectureAccessible::UniteDe(std::size_t octet) const {
  octet = std::min(octet, liste_.Text().size());
  return octet - liste_.LigneDe(octet);
}

// The last line whose start is at or before `unite`: the starts grow with
// the line, so a binary search over the lines finds it.
std::size_t TLectureAccessible::LigneDe(std::size_t unite) const {
  std::size_t bas = 0;
  std::size_t haut = liste_.NombreDeLignes();
  while (haut - bas > 1) {
    const std::size_t milieu = bas + (haut - bas) / 2;
    if (DebutDeLigne(milieu) <= unite) {
      bas = milieu;
    } else {
      haut = milieu;
    }
  }
  return bas;
}

std::size_t TLectureAccessible::OctetDe(std::size_t unite) const {
  unite = std::min(unite, NombreDUnites());
  const std::size_t ligne = LigneDe(unite);
  return liste_.DebutDeLigne(ligne) + (unite - DebutDeLigne(ligne));
}

std::u16string TLectureAccessible::Texte(std::size_t debut, std::size_t fin) const {
  fin = std::min(fin, NombreDUnites());
  std::u16string texte;
  if (debut >= fin) return texte;
  texte.reserve(fin - debut);
  const auto& table = cp1252::TableUtf16();
  for (std::size_t ligne = LigneDe(debut); texte.size() < fin - debut; ++ligne) {
    const std::size_t depart = DebutDeLigne(ligne);
    const std::size_t de = std::max(debut, depart) - depart;
    const std::string_view octets = liste_.Ligne(ligne);
    const std::size_t jusqua = std::min(octets.size(), fin - depart);
    for (std::size_t i = de; i < jusqua; ++i) texte += table[static_cast<unsigned char>(octets[i])];
    if (texte.size() < fin - debut) texte += u'\n';
  }
  return texte;
}

std::u16string TLectureAccessible::Ligne(std::size_t ligne) const {
  return Texte(DebutDeLigne(ligne), FinDeLigne(ligne));
}

}  // namespace vorsil
