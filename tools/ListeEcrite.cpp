/*
 * Turns each entry into a masked line ended by CR LF, gathered in a buffer that goes to the output
 * callback whenever it fills. The last partial buffer leaves only through Vide, so the caller must
 * call it after the last entry. A failed write is remembered, and later appends throw at once.
 */
#include "ListeEcrite.h"

#include <algorithm>
#include <cstring>

#include "EListeErreur.h"
#include "Messages.h"
#include "Octets.h"

namespace vorsil::outil {

TListeEcrite::TListeEcrite(TEcrit ecrit, std::size_t capacite)
    : ecrit_(std::move(ecrit)), capacite_(capacite) {}

void TListeEcrite::Append(std::string_view entree) {
  AppendParties(entree, {});
}

void TListeEcrite::AppendParties(std::string_view debut, std::string_view suite) {
  if (echec_) throw EEcritureEchouee();
  const std::size_t longueur = debut.size() + suite.size();
  // The first test keeps the subtraction from wrapping. With capacity 10 and 4 bytes counted, 4
  // more fit (10 - 4 - 2 = 4) but 5 do not.
  if (longueur + 2 > capacite_ || octets_ > capacite_ - longueur - 2)
    throw EListeErreur(std::string(messages::kInsertionLigne));
  Ajoute(debut, true);
  Ajoute(suite, true);
  Ajoute("\r\n", false);
  octets_ += longueur + 2;
  ++entrees_;
  if (echec_) throw EEcritureEchouee();
}

// Copies `octets` into the buffer, writing it out each time it fills.
void TListeEcrite::Ajoute(std::string_view octets, bool masque) {
  if (tampon_.capacity() < kTampon) tampon_.reserve(kTampon);
  while (!octets.empty()) {
    const std::size_t n = std::min(octets.size(), kTampon - tampon_.size());
    const std::size_t debut = tampon_.size();
    tampon_.append(octets.substr(0, n));
    char* copie = tampon_.data() + debut;
    if (masque &&
        (std::memchr(copie, '\r', n) != nullptr || std::memchr(copie, '\n', n) != nullptr))
      MasqueFinsDeLigne(copie, copie + n);
    octets.remove_prefix(n);
    if (tampon_.size() == kTampon) Vide();
  }
}

bool TListeEcrite::Vide() {
  if (!echec_ && !tampon_.empty() && !ecrit_(tampon_)) echec_ = true;
  // Emptied even after a failure: a full buffer would leave Ajoute's loop no room to advance.
  tampon_.clear();
  return !echec_;
}

}  // namespace vorsil::outil
