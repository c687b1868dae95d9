#pragma once

#include <sys/stat.h>

#include <string>

// The copies of a file's old bytes that a rewrite in place makes first:
// NAME.vorsil-ancien-XXXXXX beside the file, or in the per-user state
// folder where the file's own folder takes no new file.
namespace vorsil::systeme {

// The per-user state folder, $XDG_STATE_HOME/vorsil or
// ~/.local/state/vorsil, made for the user alone when missing; "" when it
// is not known, cannot be made, or is not a folder of the user's that no
// one else may write (then it is not used).
std::string DossierDesCopies();

// The name pattern (for mkostemp) of a copy of `cible` in `dossier`: the
// file's own name, cut to leave room, then ".vorsil-ancien-XXXXXX".
std::string ModeleCopie(const std::string& dossier, const std::string& cible);

// Marks the copy open as `copie` as the copy of the file `cible` (its
// device and number), so that a copy in the shared state folder is told
// apart from those of other files of the same name.
void MarqueCopie(int copie, const struct stat& cible);

// The copy that an earlier save of `cible` (its lstat `st`) left when it
// was interrupted, beside it or in the state folder: the oldest of the
// user's copies of this file, the later ones (copies of bytes that save
// had already damaged) removed; "" when there is none.
std::string CopieAnterieure(const std::string& cible, const struct stat& st);

}  // namespace vorsil::systeme
