#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ListageDossier.h"

namespace vorsil::test {

// A listing of entries already chosen, delivered in order. Counts itself
// in `ouverts` while it is open.
class TListageOuvert : public IListage {
 public:
  TListageOuvert(std::vector<TEntreeDossier> entrees, int& ouverts)
      : entrees_(std::move(entrees)), ouverts_(ouverts) {
    ++ouverts_;
  }
  ~TListageOuvert() override { --ouverts_; }
  bool Suivant(TEntreeDossier& entree) override {
    if (i_ >= entrees_.size()) return false;
    entree = entrees_[i_++];
    return true;
  }

 private:
  std::vector<TEntreeDossier> entrees_;
  std::size_t i_ = 0;
  int& ouverts_;
};

// A folder tree held in memory, listed in the order its entries were added.
// Patterns: "*.*" and "*" match every name, "*.ext" names ending in ".ext",
// any other pattern only the same name. Records every search path opened
// and counts the listings still open.
class TListageMemoire : public ISystemeListage {
 public:
  // Adds a file or folder entry to `dossier` (a folder is also made listable).
  void Fichier(const std::string& dossier, const std::string& nom, unsigned attributs = 0);
  void Repertoire(const std::string& dossier, const std::string& nom, unsigned attributs = 0);
  // Adds to `dossier` a folder entry `nom` that leads to the folder `cible`
  // (a full path): it lists as `cible` and has its identity.
  void Lien(const std::string& dossier, const std::string& nom, const std::string& cible);

  std::unique_ptr<IListage> Ouvre(const std::string& dossier, const std::string& motif,
                                  unsigned masque) override;
  // Each folder is its own identity, except that a link has its target's.
  std::optional<TIdentiteDossier> Identite(const std::string& dossier) override;

  std::vector<std::string> recherches;  // folder + "/" + pattern of each open
  int ouverts = 0;                      // listings not yet closed

 private:
  // The folder a path leads to, links followed (the path itself otherwise).
  std::string Reel(const std::string& dossier) const;

  std::map<std::string, std::vector<TEntreeDossier>> dossiers_;
  std::map<std::string, std::string> liens_;  // link path -> target path
};

}  // namespace vorsil::test
