#include "ScruteDossier.h"

#include "Chemins.h"
#include "ReglesParcours.h"

namespace vorsil {

TScruteDossier::TScruteDossier(ISystemeListage& systeme, TRappelPompe pompe)
    : Dossier(kRacine), systeme_(systeme), pompe_(std::move(pompe)) {}

void TScruteDossier::Execute() {
  // Copies: a callback may change the properties while this scan runs.
  const std::string racine = Dossier;
  const std::string motifs = Filtre;
  const bool descend = SousDossier;
  TDejaVus vus;
  Raise(OnExecute);
  TraiteDossier(0, racine, motifs, kMasqueFichiers, descend, vus);
  Raise(OnFinExecute);
}

void TScruteDossier::TraiteDossier(std::int32_t niveau, std::string dossier,
                                   const std::string& motifs, unsigned masqueFichiers, bool descend,
                                   TDejaVus& vus) {
  if (AuDelaDuParcours(niveau, MaxPenetration)) return;
  RetireSeparateurFinal(dossier);
  std::unique_ptr<IDossierLu> lu = systeme_.LitDossier(dossier);
  if (!PremiereVisite(*lu, vus)) return;
  TraiteFichiers(*lu, dossier, motifs, masqueFichiers);

  std::unique_ptr<IListage> listage = lu->Ouvre("*.*", kMasqueSousDossiers);
  lu.reset();  // the subfolders' listing is all the walk below needs
  TEntreeDossier entree;
  while (listage->Suivant(entree)) {
    if (!EstSousDossierDuParcours(entree)) continue;
    std::string chemin = dossier + kSeparateur + entree.nom;
    Raise(OnDossier, chemin);
    if (descend) TraiteDossier(niveau + 1, std::move(chemin), motifs, masqueFichiers, descend, vus);
    Pompe();
  }
}

// Whether the folder read as `lu` is walked now: false when its identity
// was already walked in this scan. A folder without identity (unreachable)
// is walked, and lists as empty anyway.
bool TScruteDossier::PremiereVisite(IDossierLu& lu, TDejaVus& vus) {
  const std::optional<TIdentiteDossier> identite = lu.Identite();
  return !identite || vus.insert(*identite).second;
}

void TScruteDossier::TraiteFichiers(IDossierLu& lu, const std::string& dossier,
                                    const std::string& motifs, unsigned masqueFichiers) {
  std::size_t debut = 0;
  for (;;) {
    const std::size_t fin = motifs.find(';', debut);
    const std::string motif = motifs.substr(debut, fin == std::string::npos ? fin : fin - debut);
    std::unique_ptr<IListage> listage = lu.Ouvre(motif, masqueFichiers);
    TEntreeDossier entree;
    while (listage->Suivant(entree)) {
      Pompe();
      if (EstFichierDuParcours(entree)) Raise(OnFichier, dossier + kSeparateur + entree.nom);
    }
    if (fin == std::string::npos) break;
    debut = fin + 1;
  }
}

void TScruteDossier::Pompe() {
  if (pompe_) pompe_();
}

// The events are copied before they are raised, so that a callback may
// reassign its own event while it runs.
void TScruteDossier::Raise(const TScruteEvent& evenement, const std::string& nom) {
  if (!evenement) return;
  const TScruteEvent copie = evenement;
  copie(*this, nom);
}

void TScruteDossier::Raise(const TNotifyEvent& evenement) {
  if (!evenement) return;
  const TNotifyEvent copie = evenement;
  copie(*this);
}

}  // namespace vorsil
