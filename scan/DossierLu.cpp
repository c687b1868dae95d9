/*
 * Serves each pass from entries already in memory, copying those that fit the mask and pattern
 * into a listing of its own.
 */
#include "DossierLu.h"

#include "ListageLu.h"
#include "Motif.h"

namespace vorsil {

std::unique_ptr<IListage> TDossierLu::Ouvre(const std::string& motif, unsigned masque) {
  std::vector<TEntreeDossier> passe;
  for (const TEntreeDossier& entree : entrees_) {
    if (PasseMasque(entree.attributs, masque) && CorrespondMotif(motif, entree.nom))
      passe.push_back(entree);
  }
  return std::make_unique<TListageLu>(std::move(passe));
}

}  // namespace vorsil
