/*
 * Answers whether a folder holds a file by turning its listing into a set of names, cached per
 * folder.
 */
#include "NomsDeDossiers.h"

#include <mutex>

#include "ScruteDossier.h"

namespace vorsil {

std::shared_ptr<const TNomsDeDossiers::TNoms> TNomsDeDossiers::Noms(const std::string& dossier) {
  {
    const std::shared_lock<std::shared_mutex> garde(verrou_);
    const auto connu = connus_.find(dossier);
    if (connu != connus_.end()) return connu->second;
  }
  auto noms = std::make_shared<TNoms>();
  // Listed with no lock held, so look-ups of other folders go on meanwhile; a throw here caches
  // nothing.
  const std::unique_ptr<IListage> listage = systeme_.Ouvre(dossier, "*.*", kMasqueFichiers);
  TEntreeDossier entree;
  while (listage->Suivant(entree))
    if ((entree.attributs & kRepertoire) == 0) noms->insert(std::move(entree.nom));
  const std::unique_lock<std::shared_mutex> garde(verrou_);
  // When two threads have listed the same folder, emplace keeps the first set and both return it.
  return connus_.emplace(dossier, std::move(noms)).first->second;
}

bool TNomsDeDossiers::Contient(const std::string& dossier, const std::string& nom) {
  return Noms(dossier)->count(nom) != 0;
}

}  // namespace vorsil
