#pragma once

#include "ListageDossier.h"

namespace vorsil {

// Folder listings on Windows: FindFirstFileA, FindNextFileA and FindClose on
// the search path `dossier` + "\" + `motif`, so the pattern is matched by the
// system's own rule. Entries come in the system's order, "." and ".."
// included, one at a time while the listing stays open; the attribute mask
// is applied to each (PasseMasque). A search path the system does not accept
// (an empty pattern among them), a folder missing or refused: no entries.
// A folder's identity is its volume serial number and file index, so that
// junctions and folder links are judged by what they lead to.
class TSystemeListageWindows : public ISystemeListage {
 public:
  std::unique_ptr<IListage> Ouvre(const std::string& dossier, const std::string& motif,
                                  unsigned masque) override;
  std::optional<TIdentiteDossier> Identite(const std::string& dossier) override;
};

}  // namespace vorsil
