#pragma once

#include "ListageDossier.h"

namespace vorsil {

// Folder listings on Windows: FindFirstFileW, FindNextFileW and FindClose
// on `dossier` + "\*", the whole folder read at once and closed, so a deep
// walk holds no handles. Each entry's long name, in the bytes the ANSI calls
// would give, is matched against the pattern by the project's own rule
// (CorrespondMotif), never its short 8.3 name; the attribute mask is applied
// to each (PasseMasque). Entries come in the system's order, "." and ".."
// included. A folder missing or refused: no entries; one that cannot be
// opened or read for want of handles or memory throws EListageEchoue (4 or
// 8). A path past MAX_PATH
// goes through the "\\?\" prefix; one too long even for it throws
// EInOutError 206 naming it. A folder's identity is its volume serial
// number and file index, so that junctions and folder links are judged by
// what they lead to. LitDossier reads the folder once for every pass.
class TSystemeListageWindows : public ISystemeListage {
 public:
  std::unique_ptr<IListage> Ouvre(const std::string& dossier, const std::string& motif,
                                  unsigned masque) override;
  std::optional<TIdentiteDossier> Identite(const std::string& dossier) override;
  std::unique_ptr<IDossierLu> LitDossier(const std::string& dossier) override;
};

}  // namespace vorsil
