#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>

#include "LimitesAvance.h"
#include "TacheAnticipee.h"
#include "VerrouAdaptatif.h"

namespace vorsil::outil {

// The queue of the tree's work, kept in walk order, and its waits: the
// workers take tasks from the front while the limits allow, each task once;
// the walk keeps from them a task no one started, or waits for a worker to
// finish one. The waits are a condition variable's over one lock (what
// every host documents), after a short watch without the lock, so that a
// stream of small tasks pays few sleeps. It points at tasks, owns none.
class TFileAnticipee {
 public:
  // A task a worker takes is counted in `limites`.
  explicit TFileAnticipee(TLimitesAvance& limites);
  TFileAnticipee(const TFileAnticipee&) = delete;
  TFileAnticipee& operator=(const TFileAnticipee&) = delete;

  // A worker's next task, started: the first one no one started. A folder
  // stays in the queue while it is read, holding its children's place; a
  // file leaves it. Waits while there is none or the limits are reached;
  // null once the queue stops.
  TTacheAnticipee* Prend();
  // A worker is done with `tache`: a folder leaves the queue, its files and
  // subfolders queued in its place when it was read whole. Wakes the walk
  // if it waits for it. The worker must not touch `tache` after this.
  void Termine(TTacheAnticipee& tache);
  // The walk read folder `dossier` itself: its files and subfolders go
  // first in the queue (nothing queued comes before them in walk order).
  void PlaceEnTete(TDossierAnticipe& dossier);
  // The walk keeps `tache` from the workers, if none started it: then true,
  // and it has left the queue.
  bool Garde(TTacheAnticipee& tache);
  // The walk waits until the worker that started `tache` is done with it.
  void Attends(TTacheAnticipee& tache);
  // There is room ahead again: wakes the workers that sleep.
  void Reveille();
  // Every wait ends; Prend gives null from now on.
  void Arrete();

 private:
  bool PeutPrendre() const;
  void Guette() const;
  TTacheAnticipee* PremiereLibre();
  void Place(TDossierAnticipe& dossier, TTacheAnticipee* apres);
  static void Insere(TTacheAnticipee* tache, TTacheAnticipee* apres);
  static void Detache(TTacheAnticipee* tache);
  static void Fait(TTacheAnticipee& tache);

  TLimitesAvance& limites_;
  TVerrouAdaptatif verrou_;                // the links, the states (but a file's end), the counts
  std::condition_variable_any travail_;    // the workers wait for a task
  std::condition_variable_any fin_;        // the walk waits for a task's end
  TTacheAnticipee tete_{false};            // a ring through this one, the first after it
  std::atomic<std::size_t> enAttente_{0};  // queued and not started
  std::atomic<bool> arret_{false};
  unsigned dorment_ = 0;                                   // workers asleep in Prend
  std::atomic<const TTacheAnticipee*> attendue_{nullptr};  // the task the walk sleeps for
};

}  // namespace vorsil::outil
