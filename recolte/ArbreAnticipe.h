#pragma once

#include <memory>
#include <set>
#include <string>

#include "FileAnticipee.h"
#include "LectureAnticipee.h"
#include "LimitesAvance.h"
#include "ListageDossier.h"
#include "PoolTravail.h"
#include "PorteRessources.h"
#include "RecolteArbre.h"
#include "TacheAnticipee.h"

namespace vorsil::outil {

// The harvest's tree read ahead of its walk. A pool's threads take folders
// and files from one queue kept in walk order, the first one first: a
// folder is read once (identity, file pass, subfolder pass, by the walk's
// rules), its real folder claimed ahead, and its files and subfolders
// become its children, queued where it stood; a file goes through the
// extractor into a buffer of its own.
// The walk's thread (Parcourt) walks the nodes in walk order, applies the
// real rules and appends in order; what no thread started, what a thread
// could not finish for want of a resource, and a folder whose claim went to
// another path, it reads itself. The result is the one-thread walk's.
class TArbreAnticipe {
 public:
  // What may be held ahead of the walk: files read, the bytes of their
  // entries (no file's entries may hold more), folders read.
  using TLimites = TLimitesAvance::TMaximums;

  // `contexte`'s listing and opener must be safe to call from several
  // threads; the threads read inside `porte`. Gives the pool its workers.
  TArbreAnticipe(TContexteRecolte& contexte, TPoolTravail& pool, TPorteRessources& porte,
                 TLimites limites);
  // Stops the workers and joins the pool's threads, then frees the tree.
  ~TArbreAnticipe();
  TArbreAnticipe(const TArbreAnticipe&) = delete;
  TArbreAnticipe& operator=(const TArbreAnticipe&) = delete;

  // The harvest of `dossier` into the context's list, as RecolteArbre's
  // one-thread walk gives it: the same entries, AvantFichier calls and
  // first failure, thrown once the entries before it are appended. Once.
  void Parcourt(const std::string& dossier);

 private:
  void Travaille();
  bool Entre(TDossierAnticipe& dossier, std::set<TIdentiteDossier>& vus);
  void LitIci(TDossierAnticipe& dossier);
  void Applique(TFichierAnticipe& fichier);
  void Reprend(TTacheAnticipee& tache);
  void Retire(TTacheAnticipee& tache);
  void Demonte(TDossierAnticipe& dossier);

  TContexteRecolte& contexte_;
  TPoolTravail& pool_;
  TPorteRessources& porte_;
  TLimitesAvance limites_;
  TLectureAnticipee lecture_;
  TFileAnticipee file_;
  std::unique_ptr<TDossierAnticipe> racine_;
};

}  // namespace vorsil::outil
