#include "FichierListe.h"

#include "FichierSysteme.h"

namespace vorsil {

void SauveListe(const TListeApi& liste, const std::string& chemin) {
  systeme::EcritRemplace(liste.Text(), chemin);
}

void ChargeListe(TListeApi& liste, const std::string& chemin) {
  std::string texte = NormaliseFinsDeLigne(systeme::LitTout(chemin));
  liste.ReplaceText(std::move(texte));
  liste.SetCapacity(TListeApi::kCapaciteChargee);
}

}  // namespace vorsil
