#pragma once

#include <atomic>
#include <cstddef>

#include "TacheAnticipee.h"

namespace vorsil::outil {

// What the workers hold ahead of the walk, against its maximums: files
// read and the memory of their entries, folders read. A task is counted
// when a worker takes it and given back once, when the walk takes it over.
class TLimitesAvance {
 public:
  struct TMaximums {
    std::size_t fichiers;
    std::size_t octets;  // no file's entries may hold more either
    std::size_t dossiers;
  };

  explicit TLimitesAvance(TMaximums maximums) : maximums_(maximums) {}

  // Whether a worker may take one more task.
  bool Permet() const {
    return fichiers_.load() < maximums_.fichiers && octets_.load() < maximums_.octets &&
           dossiers_.load() < maximums_.dossiers;
  }
  // A worker takes `tache`.
  void Prend(TTacheAnticipee& tache);
  // A worker's file now holds `octets` of entries.
  void Ajoute(std::size_t octets) { octets_.fetch_add(octets); }
  // The walk takes `tache` over; true when that leaves room again below
  // three quarters of a maximum, for the caller to wake the workers (not
  // at every step, so that a walk the workers wait for does not pay a
  // wake-up per file).
  bool Rend(TTacheAnticipee& tache);
  const TMaximums& Maximums() const { return maximums_; }

 private:
  bool Baisse(std::atomic<std::size_t>& compteur, std::size_t n, std::size_t maximum);

  const TMaximums maximums_;
  std::atomic<std::size_t> fichiers_{0};
  std::atomic<std::size_t> octets_{0};
  std::atomic<std::size_t> dossiers_{0};
};

}  // namespace vorsil::outil
