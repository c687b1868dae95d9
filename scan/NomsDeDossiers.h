#pragma once

#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "ListageDossier.h"

namespace vorsil {

// The names of the files of folders, each folder listed once (all its
// files, hidden ones too) and kept: the complete harvest's include look-up
// asks for the same folders again and again. Names are compared as bytes,
// on every host. Safe to call from several threads.
class TNomsDeDossiers {
 public:
  explicit TNomsDeDossiers(ISystemeListage& systeme) : systeme_(systeme) {}
  // Whether folder `dossier` (no trailing separator) holds a file `nom`;
  // a folder that cannot be listed holds none.
  bool Contient(const std::string& dossier, const std::string& nom);

 private:
  using TNoms = std::unordered_set<std::string>;
  std::shared_ptr<const TNoms> Noms(const std::string& dossier);

  ISystemeListage& systeme_;
  std::shared_mutex verrou_;
  std::unordered_map<std::string, std::shared_ptr<const TNoms>> connus_;
};

}  // namespace vorsil
