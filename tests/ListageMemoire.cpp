#include "ListageMemoire.h"

#include "Chemins.h"

namespace vorsil::test {

namespace {

bool Correspond(const std::string& motif, const std::string& nom) {
  if (motif == "*.*" || motif == "*") return true;
  if (motif.size() > 1 && motif[0] == '*') {
    const std::string suffixe = motif.substr(1);
    return nom.size() >= suffixe.size() &&
           nom.compare(nom.size() - suffixe.size(), suffixe.size(), suffixe) == 0;
  }
  return motif == nom;
}

}  // namespace

void TListageMemoire::Fichier(const std::string& dossier, const std::string& nom,
                              unsigned attributs) {
  dossiers_[dossier].push_back({nom, attributs});
}

void TListageMemoire::Repertoire(const std::string& dossier, const std::string& nom,
                                 unsigned attributs) {
  dossiers_[dossier].push_back({nom, attributs | kRepertoire});
  dossiers_[dossier + kSeparateur + nom];
}

std::unique_ptr<IListage> TListageMemoire::Ouvre(const std::string& dossier,
                                                 const std::string& motif, unsigned masque) {
  recherches.push_back(dossier + kSeparateur + motif);
  std::vector<TEntreeDossier> trouvees;
  auto it = dossiers_.find(dossier);
  if (it != dossiers_.end() && !motif.empty()) {
    for (const TEntreeDossier& e : it->second) {
      if (Correspond(motif, e.Nom) && PasseMasque(e.Attributs, masque)) trouvees.push_back(e);
    }
  }
  return std::make_unique<TListageOuvert>(std::move(trouvees), ouverts);
}

}  // namespace vorsil::test
