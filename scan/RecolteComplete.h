#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "DossiersConstruction.h"
#include "Etiquette.h"
#include "LecteurOctets.h"
#include "ListageDossier.h"
#include "ListeOperations.h"
#include "NomsDeDossiers.h"

namespace vorsil {

// The complete harvest's rule for one unit source: every routine declared
// `external` anywhere in it (TDeclarationsExternes), in the files it
// includes too, read where they stand. An include file is looked up in
// the including file's folder, then in the given include folders, then in
// the unit's own folder and the folders its build files name
// (TDossiersConstruction); its name as written, then in lower case, then
// in upper case, and, without an extension, with ".inc", ".pp" and ".pas".
// An include that cannot be found or read, or that would loop, is passed
// over: a warning goes to the list in its place (EstAvertissement). Each
// folder looked in is listed once, and each include file read once, per
// rule: what it declares and includes is kept for the next unit.
class TRecolteComplete {
 public:
  // Why an include was passed over.
  enum class TAvertissement : char { kIntrouvable = 'i', kBoucle = 'b' };
  // The unit sources the rule reads; the walk's pattern takes them all.
  static constexpr std::string_view kFiltre = "*.p*";
  // Includes within includes, at most.
  static constexpr std::size_t kProfondeurInclusions = 64;

  // `dossiers`: the include folders the user gives. `racine`: the
  // harvested folder. `systeme` must outlive the rule.
  TRecolteComplete(std::vector<std::string> dossiers, const std::string& racine,
                   ISystemeListage& systeme);

  // Whether `chemin` names a unit source: ".pas", ".pp" or ".p", letters
  // in any case.
  static bool EstSourceUnite(std::string_view chemin);

  // The rule for the unit `chemin`, with AnalyseFichier's contract: one
  // entry "Unit " + file name part + "; " + declaration for each external
  // routine, after each the labels set; one batch update. A path that is no
  // unit source gives nothing. Throws EInOutError when the unit itself
  // cannot be opened or read, and when an include lacked descriptors or
  // memory. Safe to call from several threads.
  void Analyse(const std::string& chemin, IOuvreurFichiers& ouvreur, IListeOperations& liste,
               IEtiquette& compte, IEtiquette& derniere);

  // A warning as the list carries it, and its reading back: whether
  // `entree` is one, with the unit's path and the include's name.
  static std::string Avertissement(TAvertissement genre, std::string_view unite,
                                   std::string_view nom);
  static bool EstAvertissement(std::string_view entree, TAvertissement& genre,
                               std::string_view& unite, std::string_view& nom);

 private:
  class TLecture;
  // What one file holds, in order: declarations and the names it includes.
  struct TEvenement {
    bool inclusion;
    std::string texte;
  };
  using TEvenements = std::vector<TEvenement>;
  // `texte` has a NUL after its last byte.
  static TEvenements Evenements(std::string_view texte);

  const std::vector<std::string> dossiers_;
  TDossiersConstruction construction_;
  TNomsDeDossiers noms_;
  std::mutex verrou_;
  std::unordered_map<std::string, std::shared_ptr<const TEvenements>> inclus_;
  std::shared_mutex verrouResolutions_;
  std::unordered_map<std::string, std::string> resolutions_;  // what each include found
};

}  // namespace vorsil
