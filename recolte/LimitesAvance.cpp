#include "LimitesAvance.h"

namespace vorsil::outil {

void TLimitesAvance::Prend(TTacheAnticipee& tache) {
  tache.parUnFil = true;
  (tache.dossier ? dossiers_ : fichiers_).fetch_add(1);
}

bool TLimitesAvance::Rend(TTacheAnticipee& tache) {
  if (!tache.parUnFil) return false;
  tache.parUnFil = false;
  if (tache.dossier) return Baisse(dossiers_, 1, maximums_.dossiers);
  const bool octets =
      Baisse(octets_, static_cast<const TFichierAnticipe&>(tache).octets, maximums_.octets);
  return Baisse(fichiers_, 1, maximums_.fichiers) || octets;
}

// Takes `n` from `compteur`; whether it fell below three quarters of
// `maximum` by it.
bool TLimitesAvance::Baisse(std::atomic<std::size_t>& compteur, std::size_t n,
                            std::size_t maximum) {
  const std::size_t seuil = maximum - maximum / 4;
  const std::size_t avant = compteur.fetch_sub(n);
  return avant >= seuil && avant - n < seuil;
}

}  // namespace vorsil::outil
