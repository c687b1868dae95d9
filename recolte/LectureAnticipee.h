#pragma once

#include <string>

#include "LimitesAvance.h"
#include "PorteRessources.h"
#include "RecolteArbre.h"
#include "Revendications.h"
#include "TacheAnticipee.h"

namespace vorsil::outil {

// How the tree's folders and files are read. Ahead, on a worker, inside the
// gate: any failure leaves the work undone for the walk, and a folder whose
// real folder another path claimed first is left unread. By the walk: what
// lacked descriptors or memory is done again alone in the gate, and what
// fails then is thrown, as the one-thread harvest throws it.
class TLectureAnticipee {
 public:
  // `contexte`'s listing and opener must be safe to call from several
  // threads.
  TLectureAnticipee(TContexteRecolte& contexte, TPorteRessources& porte, TLimitesAvance& limites)
      : contexte_(contexte), porte_(porte), limites_(limites) {}

  // A worker reads `dossier` whole (`lu`, its files and subfolders made)
  // or leaves it unread.
  void DossierEnAvance(TDossierAnticipe& dossier);
  // The walk reads `dossier` whole, or throws.
  void DossierIci(TDossierAnticipe& dossier);
  // A worker runs the extractor into the file's own buffer, keeping what
  // it throws to be thrown again in walk order.
  void FichierEnAvance(TFichierAnticipe& fichier);
  // The walk runs the extractor straight into the list.
  void FichierIci(const std::string& chemin);

 private:
  // Ahead (a lost claim leaves it unread), by the walk, or by the walk
  // alone whatever it lacks.
  enum class TLecture { kEnAvance, kIci, kDefinitive };

  bool Dossier(TDossierAnticipe& dossier, TLecture lecture);
  void Fait(TDossierAnticipe& dossier, const std::vector<TEntreeDossier>& fichiers,
            const std::vector<TEntreeDossier>& sous);

  TContexteRecolte& contexte_;
  TPorteRessources& porte_;
  TLimitesAvance& limites_;
  TRevendications revendications_;
};

}  // namespace vorsil::outil
