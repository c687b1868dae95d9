/*
 * Answers folder listings from two maps: one from a folder's path to its entries, one from a
 * link's path to its target. The tree is filled first, then Ouvre and Identite both pass the asked
 * path through Reel before looking it up, so a folder reached through a link gives the same
 * entries and identity.
 */
#include "ListageMemoire.h"

#include <iterator>

#include "Chemins.h"

namespace vorsil::test {

namespace {

bool Correspond(const std::string& motif, const std::string& nom) {
  if (motif == "*.*" || motif == "*") return true;
  // "*.pas" leaves the suffix ".pas"; the size test keeps the subtraction from wrapping on names
  // shorter than that. Case counts.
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
  // Indexing creates an empty list, so a folder with no entries is still found by Identite.
  dossiers_[dossier + kSeparateur + nom];
}

void TListageMemoire::Lien(const std::string& dossier, const std::string& nom,
                           const std::string& cible) {
  dossiers_[dossier].push_back({nom, kRepertoire});
  liens_[dossier + kSeparateur + nom] = cible;
}

// Replaces the longest prefix of the path that is a link by its target, and
// again until no link is left (a link cycle stops after a few turns).
std::string TListageMemoire::Reel(const std::string& dossier) const {
  std::string chemin = dossier;
  for (int tours = 0; tours < 64; ++tours) {
    std::size_t fin = chemin.size();
    auto lien = liens_.end();
    while (fin != std::string::npos && fin > 0) {
      lien = liens_.find(chemin.substr(0, fin));
      if (lien != liens_.end()) break;
      // Cuts one component per step: with a link "/r/l" to "/x", "/r/l/s" fails, "/r/l" matches,
      // and the path becomes "/x/s".
      fin = chemin.rfind(kSeparateur, fin - 1);
    }
    if (lien == liens_.end()) break;
    chemin = lien->second + chemin.substr(fin);
  }
  return chemin;
}

std::optional<TIdentiteDossier> TListageMemoire::Identite(const std::string& dossier) {
  auto it = dossiers_.find(Reel(dossier));
  if (it == dossiers_.end()) return std::nullopt;
  // The number is the folder's rank in the sorted map, so adding a folder can shift it: compare
  // identities only while the tree stays unchanged.
  return TIdentiteDossier{0, static_cast<std::uint64_t>(std::distance(dossiers_.begin(), it))};
}

std::unique_ptr<IListage> TListageMemoire::Ouvre(const std::string& dossier,
                                                 const std::string& motif, unsigned masque) {
  // Records the path as asked, before links are followed, even when the folder is unknown and the
  // listing comes out empty.
  recherches.push_back(dossier + kSeparateur + motif);
  std::vector<TEntreeDossier> trouvees;
  auto it = dossiers_.find(Reel(dossier));
  if (it != dossiers_.end() && !motif.empty()) {
    for (const TEntreeDossier& e : it->second) {
      if (Correspond(motif, e.nom) && PasseMasque(e.attributs, masque)) trouvees.push_back(e);
    }
  }
  return std::make_unique<TListageOuvert>(std::move(trouvees), ouverts);
}

}  // namespace vorsil::test
