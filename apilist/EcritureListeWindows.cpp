#include "EcritureListe.h"
#include "FichierSysteme.h"

namespace vorsil::systeme {

// On Windows the pieces are kept and saved whole at the end.
struct TEcritureListe::TEtat {
  std::string Chemin;
  std::string Texte;
};

TEcritureListe::TEcritureListe(const std::string& chemin) : etat_(std::make_unique<TEtat>()) {
  etat_->Chemin = chemin;
}

TEcritureListe::~TEcritureListe() = default;

bool TEcritureListe::Ecrit(std::string_view octets) {
  etat_->Texte += octets;
  return true;
}

void TEcritureListe::Termine() {
  EcritRemplace(etat_->Texte, etat_->Chemin);
}

}  // namespace vorsil::systeme
