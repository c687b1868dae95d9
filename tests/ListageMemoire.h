#pragma once

#include <map>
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

  std::unique_ptr<IListage> Ouvre(const std::string& dossier, const std::string& motif,
                                  unsigned masque) override;

  std::vector<std::string> recherches;  // folder + "/" + pattern of each open
  int ouverts = 0;                      // listings not yet closed

 private:
  std::map<std::string, std::vector<TEntreeDossier>> dossiers_;
};

}  // namespace vorsil::test
