#include "ArbreAnticipe.h"

#include <new>
#include <vector>

#include "AnalyseFichier.h"
#include "LotOuvert.h"
#include "ReglesParcours.h"

namespace vorsil::outil {

TArbreAnticipe::TArbreAnticipe(TContexteRecolte& contexte, TPoolTravail& pool,
                               TPorteRessources& porte, TLimites limites)
    : contexte_(contexte),
      pool_(pool),
      porte_(porte),
      limites_(limites),
      lecture_(contexte, porte, limites_),
      file_(limites_) {
  try {
    for (unsigned i = 0; i < pool_.Fils(); ++i) pool_.Ajoute([this] { Travaille(); }, true);
  } catch (const std::bad_alloc&) {
    // Fewer workers: the walk's thread reads what they leave.
  }
}

// No worker runs once the pool is stopped: the tree can go.
TArbreAnticipe::~TArbreAnticipe() {
  file_.Arrete();
  pool_.Arrete();
}

// A worker's loop: the next task in walk order, until the queue stops.
void TArbreAnticipe::Travaille() {
  while (TTacheAnticipee* tache = file_.Prend()) {
    {
      const TPassage passage(porte_);
      if (tache->dossier)
        lecture_.DossierEnAvance(static_cast<TDossierAnticipe&>(*tache));
      else
        lecture_.FichierEnAvance(static_cast<TFichierAnticipe&>(*tache));
    }
    file_.Termine(*tache);
  }
}

void TArbreAnticipe::Parcourt(const std::string& dossier) {
  std::string chemin = dossier;
  RetireSeparateurFinal(chemin);
  racine_ = std::make_unique<TDossierAnticipe>(std::move(chemin), 0);
  std::set<TIdentiteDossier> vus;  // the real folders walked, in walk order
  struct TCadre {
    TDossierAnticipe* dossier;
    std::size_t suivant;  // the next subfolder to walk
  };
  std::vector<TCadre> pile;
  if (Entre(*racine_, vus)) pile.push_back({racine_.get(), 0});
  while (!pile.empty()) {
    TCadre& cadre = pile.back();
    if (cadre.suivant < cadre.dossier->sous.size()) {
      std::unique_ptr<TDossierAnticipe>& place = cadre.dossier->sous[cadre.suivant++];
      if (Entre(*place, vus)) {
        pile.push_back({place.get(), 0});
      } else {
        Demonte(*place);
        place.reset();
      }
      continue;
    }
    pile.pop_back();
    if (pile.empty())
      racine_.reset();
    else
      pile.back().dossier->sous[pile.back().suivant - 1].reset();
  }
  if (racine_) Demonte(*racine_);  // a root walked as empty
  racine_.reset();
}

// The walk enters `dossier`: reads it if no worker did, or reads it again
// if a worker could not keep it; then, unless its real folder was walked
// already, appends its files' entries. Whether its subfolders are walked.
bool TArbreAnticipe::Entre(TDossierAnticipe& dossier, std::set<TIdentiteDossier>& vus) {
  if (file_.Garde(dossier)) {
    LitIci(dossier);
  } else {
    Reprend(dossier);
    if (!dossier.lu) {
      if (dossier.identite && vus.count(*dossier.identite) != 0) return false;
      LitIci(dossier);
    }
  }
  if (dossier.identite && !vus.insert(*dossier.identite).second) return false;
  for (std::unique_ptr<TFichierAnticipe>& fichier : dossier.fichiers) {
    Applique(*fichier);
    fichier.reset();
  }
  return true;
}

void TArbreAnticipe::LitIci(TDossierAnticipe& dossier) {
  lecture_.DossierIci(dossier);
  file_.PlaceEnTete(dossier);
}

// Appends one file's entries as the extractor would have, then throws what
// it threw; a file no worker started, or whose reading is not to be kept,
// is read here.
void TArbreAnticipe::Applique(TFichierAnticipe& fichier) {
  if (contexte_.AvantFichier) contexte_.AvantFichier(fichier.chemin);
  if (file_.Garde(fichier)) {
    lecture_.FichierIci(fichier.chemin);
    return;
  }
  Reprend(fichier);
  if (TTamponEntrees::ARelire(fichier.echec)) {
    lecture_.FichierIci(fichier.chemin);
    return;
  }
  {
    const TLotOuvert lot(contexte_.liste);
    for (std::size_t i = 0; i < fichier.entrees.size(); ++i)
      AjouteEntree(fichier.entrees[i], {}, contexte_.liste, contexte_.compte, contexte_.derniere);
  }
  if (fichier.echec) std::rethrow_exception(fichier.echec);
}

// The walk takes over what a worker started: once it is done, its share of
// the room ahead is given back.
void TArbreAnticipe::Reprend(TTacheAnticipee& tache) {
  file_.Attends(tache);
  if (limites_.Rend(tache)) file_.Reveille();
}

// Takes `tache` from the queue and the workers without doing it.
void TArbreAnticipe::Retire(TTacheAnticipee& tache) {
  if (!file_.Garde(tache)) Reprend(tache);
}

// Gives up `dossier` and all that was made below it, without walking it,
// so that it can be freed: nothing of it stays queued or being read. The
// depth is that of the folders read ahead below it.
void TArbreAnticipe::Demonte(TDossierAnticipe& dossier) {
  Retire(dossier);
  for (std::unique_ptr<TFichierAnticipe>& fichier : dossier.fichiers) {
    if (!fichier) continue;
    Retire(*fichier);
    fichier.reset();
  }
  for (std::unique_ptr<TDossierAnticipe>& sous : dossier.sous) {
    if (!sous) continue;
    Demonte(*sous);
    sous.reset();
  }
}

}  // namespace vorsil::outil
