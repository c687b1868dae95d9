#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "LecteurOctets.h"
#include "PoolTravail.h"
#include "PorteRessources.h"
#include "SuiviAnticipe.h"
#include "VerrouAdaptatif.h"

namespace vorsil::outil {

// Source files read ahead on a pool and handed back in the order they were
// given. Each file goes through the extractor into a buffer of its own: its
// entries, and the error that ended it (the entries before the error stay).
// Files can also be seen ahead (the file passes of a listing ahead of the
// walk): they are read at once and kept by path until the walk gives them
// or forgets their folder. `ouvreur` must be safe to call from several
// threads; workers read inside `porte`. Only the thread that gives the
// files takes them back. A file no worker started is handed back unread,
// and so is one whose read lacked descriptors or memory (EInOutError codes
// 4 and 8, std::bad_alloc) or whose entries outgrew the bytes that may be
// held ahead: the taking thread reads it itself.
class TFichiersOrdonnes : public ISuiviAnticipe {
 public:
  // The entries of one file, one after the other in one text.
  struct TEntrees {
    std::string texte;
    std::vector<std::size_t> fins;  // where each entry ends in texte
    std::size_t size() const { return fins.size(); }
    std::string_view operator[](std::size_t i) const {
      const std::size_t debut = i == 0 ? 0 : fins[i - 1];
      return std::string_view(texte).substr(debut, fins[i] - debut);
    }
  };
  // One file read: what the extractor would have appended, then thrown;
  // or, when ALire, nothing: the file is for the taker to read.
  struct TResultat {
    std::string chemin;
    TEntrees entrees;
    std::exception_ptr echec;
    bool aLire = false;
  };

  // At most `enAvance` files are read (or being read) and not yet taken;
  // no worker starts one more while the entries read and not yet taken
  // hold `octetsEnAvance` bytes or more, and no file's entries may hold
  // more.
  TFichiersOrdonnes(IOuvreurFichiers& ouvreur, TPoolTravail& pool, TPorteRessources& porte,
                    std::size_t enAvance, std::size_t octetsEnAvance);

  // Files of `dossier` seen ahead: each one not a folder is queued for a
  // worker thread (once per path), while fewer than `enAvance` wait.
  void FichiersVus(const std::string& dossier, const std::vector<TEntreeDossier>& entrees) override;
  // Drops the files seen ahead below `dossier` and not given.
  void DossierOublie(const std::string& dossier) override;
  // The walk's next file: the one seen ahead under that path, or else
  // queued now.
  void Donne(std::string chemin);
  // Files given and not yet taken back.
  std::size_t EnAttente() const { return ordre_.size(); }
  // Whether the oldest file given is read (false when there is none, and
  // when a worker holds the lock: the walk never sleeps on it here).
  bool PremierLu();
  // The oldest file given: unread (ALire) if no worker started it or its
  // read is not to be kept, otherwise waited for. Call only when
  // EnAttente() is not 0.
  TResultat Prend();

 private:
  struct TTravail {
    TResultat resultat;
    bool commence = false;
    bool fini = false;
    bool oublie = false;     // seen ahead, then dropped: not to be read
    std::size_t octets = 0;  // counted in octetsLus_ while not 0
  };
  using TPtr = std::shared_ptr<TTravail>;

  void VoitTout(const std::string& dossier, const std::vector<TEntreeDossier>& entrees);
  void AjouteALire(TPtr travail);
  void LitSuivant();
  void Lit(TTravail& travail);
  void Relance(std::unique_lock<TVerrouAdaptatif>& garde);

  IOuvreurFichiers& ouvreur_;
  TPoolTravail& pool_;
  TPorteRessources& porte_;
  const std::size_t enAvance_;
  const std::size_t octetsEnAvance_;
  std::size_t lusEnAvance_ = 0;  // started by a worker, not yet taken
  std::size_t octetsLus_ = 0;    // held by the files read by a worker, not yet taken
  std::size_t enSommeil_ = 0;    // workers' tasks that found no room
  TVerrouAdaptatif verrou_;
  std::condition_variable_any fini_;
  std::deque<TPtr> ordre_;           // every file given and not taken back, in order
  std::deque<TPtr> aLire_;           // the files to read, in order (some started here)
  std::map<std::string, TPtr> vus_;  // by path: files seen ahead, not yet given
};

}  // namespace vorsil::outil
