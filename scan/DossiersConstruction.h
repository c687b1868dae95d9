#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "LecteurOctets.h"
#include "ListageDossier.h"

namespace vorsil {

// The include folders that the Free Pascal build gives the compiler for
// the units of a folder, read from its build files: the nearest
// `Makefile.fpc` at or above the folder (its [compiler] `includedir` lines
// and every -Fi and -I option) and the nearest `fpmake.pp` (its
// IncludePath.Add('...') calls). `$(NAME)` takes the value the Makefile.fpc
// gives NAME; a name it does not give (the target's CPU or system) stands
// for every subfolder at that place, in listing order. Paths are relative
// to the build file's folder. Safe to call from several threads; each
// folder is worked out once.
class TDossiersConstruction {
 public:
  // `racine`: the harvested folder, above which no build file is looked
  // for. `systeme` lists the subfolders that stand for a name.
  TDossiersConstruction(std::string racine, ISystemeListage& systeme);

  // The include folders for the units of `dossier` (a path without its
  // trailing separator), in order, each once; none when no build file
  // names any. Throws what the opener throws for want of descriptors or
  // memory; a build file that cannot be read names nothing.
  std::vector<std::string> Dossiers(const std::string& dossier, IOuvreurFichiers& ouvreur);

  // The folders a Makefile.fpc text names, as written (unexpanded names
  // replaced by "*"), and those an fpmake.pp text names.
  static std::vector<std::string> DossiersMakefile(std::string_view texte);
  static std::vector<std::string> DossiersFpmake(std::string_view texte);

 private:
  std::vector<std::string> Calcule(const std::string& dossier, IOuvreurFichiers& ouvreur);
  void Developpe(const std::string& base, std::string_view chemin,
                 std::vector<std::string>& dossiers);

  const std::string racine_;
  ISystemeListage& systeme_;
  std::mutex verrou_;
  std::map<std::string, std::vector<std::string>> connus_;
};

// `chemin` with its "." parts dropped and each ".." taking away the part
// before it (by the letters, links not followed), so that one file has
// one spelling however an include path reaches it.
std::string CheminReduit(std::string_view chemin);

// The whole content of an open file; throws what its reads throw.
std::string LitEnEntier(IFichierLu& fichier);
// The same into `tampon`, whose size only grows, so that the next file
// reuses it without clearing it: the file's bytes are its first ones, as
// many as returned, followed by a NUL.
std::size_t LitEnEntier(IFichierLu& fichier, std::string& tampon);

}  // namespace vorsil
