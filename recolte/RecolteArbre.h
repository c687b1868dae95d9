#pragma once

#include <functional>
#include <string>

#include "AnalyseFichier.h"
#include "LecteurOctets.h"
#include "ListageDossier.h"
#include "ListeOperations.h"
#include "ReglagesRecolte.h"

namespace vorsil::outil {

// The extraction rule a harvest applies to each file, with AnalyseFichier's
// contract; safe to call from several threads when more than one harvests.
using TRegleExtraction = std::function<void(const std::string&, IOuvreurFichiers&,
                                            IListeOperations&, IEtiquette&, IEtiquette&)>;

// What a harvest works with. `systeme` and `ouvreur` must be safe to call
// from several threads when more than one thread harvests.
struct TContexteRecolte {
  ISystemeListage& systeme;
  IOuvreurFichiers& ouvreur;
  IListeOperations& liste;
  IEtiquette& compte;    // the list's count after each entry
  IEtiquette& derniere;  // the last entry
  // Called with each file's path before its entries are appended.
  std::function<void(const std::string&)> AvantFichier;
  // The rule for each file and the walk's file pattern (one pattern):
  // the window's by default.
  TRegleExtraction regle = AnalyseFichier;
  std::string_view filtre = kFiltreRecolte;
};

// The window's harvest of `dossier` (RegleRecolte's settings, the
// context's rule and pattern) into the context's list. With `travaux` 1 the scanner reads each file
// as it meets it; with more, folders are listed and files read ahead on that many threads (as many
// as the system grants; none: the one-thread way) and the entries appended on this thread in walk
// order; when memory runs short on this thread, the threads stop and the walk goes on alone, past
// the entries already appended. Either way the list gets the same entries in the same order, and
// the first failure in walk order is thrown, unchanged, once the entries before it (and only those)
// are appended; AvantFichier last named the failing file.
void RecolteArbre(const std::string& dossier, unsigned travaux, TContexteRecolte& contexte);

}  // namespace vorsil::outil
