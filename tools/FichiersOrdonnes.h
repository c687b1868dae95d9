#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "LecteurOctets.h"
#include "PoolTravail.h"

namespace vorsil::outil {

// Source files read ahead on a pool and handed back in the order they were
// given. Each file goes through the extractor into a buffer of its own: its
// entries, and the error that ended it (the entries before the error stay).
// `ouvreur` must be safe to call from several threads. Only the thread that
// gives the files takes them back.
class TFichiersOrdonnes {
 public:
  // One file read: what the extractor would have appended, then thrown.
  struct TResultat {
    std::string Chemin;
    std::vector<std::string> Entrees;
    std::exception_ptr Echec;
  };

  TFichiersOrdonnes(IOuvreurFichiers& ouvreur, TPoolTravail& pool);

  // Queues `chemin` for a worker thread.
  void Donne(std::string chemin);
  // Files given and not yet taken back.
  std::size_t EnAttente() const { return ordre_.size(); }
  // Whether the oldest file given is read (false when there is none).
  bool PremierLu();
  // The oldest file given, once read: read here if no worker started it,
  // otherwise waited for. Call only when EnAttente() is not 0.
  TResultat Prend();

 private:
  struct TTravail {
    TResultat Resultat;
    bool Commence = false;
    bool Fini = false;
  };

  void LitSuivant();
  void Lit(TTravail& travail);

  IOuvreurFichiers& ouvreur_;
  TPoolTravail& pool_;
  std::mutex verrou_;
  std::condition_variable fini_;
  std::deque<std::shared_ptr<TTravail>> ordre_;  // every file not taken back, in order
  std::deque<std::shared_ptr<TTravail>> aLire_;  // the files no one started, in order
};

}  // namespace vorsil::outil
