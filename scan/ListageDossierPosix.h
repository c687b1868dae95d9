#pragma once

#include "ListageDossier.h"

namespace vorsil {

// Folder listings on a POSIX file system. Each listing reads the whole
// folder at once and closes it, so a deep walk holds no descriptors, then
// delivers the matching entries sorted: by name with ASCII letters folded,
// then by raw bytes. "." and ".." are delivered like other entries.
// Directory (16) marks folders and links to folders, hidden (2) names that
// begin with "."; system and volume label are never set. A folder's identity
// is its device and inode. A folder that cannot be opened or read for want
// of descriptors or memory (EMFILE, ENFILE, ENOMEM) throws EListageEchoue
// (4 or 8); any other failure lists nothing. LitDossier opens the folder once: its identity
// from the open folder, each entry's type from the listing where the file
// system gives it, asked of the system only for links and unknown types.
class TSystemeListagePosix : public ISystemeListage {
 public:
  // `typesDuListage` false takes no type from the listing, as on a file
  // system that gives none: every entry's type is asked of the system.
  explicit TSystemeListagePosix(bool typesDuListage = true) : typesDuListage_(typesDuListage) {}

  std::unique_ptr<IListage> Ouvre(const std::string& dossier, const std::string& motif,
                                  unsigned masque) override;
  std::optional<TIdentiteDossier> Identite(const std::string& dossier) override;
  std::unique_ptr<IDossierLu> LitDossier(const std::string& dossier) override;

 private:
  bool typesDuListage_;
};

}  // namespace vorsil
