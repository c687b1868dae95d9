#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ListageDossier.h"
#include "TamponEntrees.h"

namespace vorsil::outil {

// A folder or a file of the tree read ahead: the work one thread does for
// it, and the links that place it in the queue of that work. The tree owns
// it (its folder's vectors); the queue only points at it while it waits.
struct TTacheAnticipee {
  // Not started, started by a worker, done (by a worker or by the walk).
  enum TEtat : int { kAttente, kEnCours, kFait };

  explicit TTacheAnticipee(bool estDossier) : dossier(estDossier) {}
  virtual ~TTacheAnticipee() = default;
  TTacheAnticipee(const TTacheAnticipee&) = delete;
  TTacheAnticipee& operator=(const TTacheAnticipee&) = delete;

  const bool dossier;
  std::atomic<int> etat{kAttente};  // changed under the queue's lock, but a file's end
  bool parUnFil = false;            // counted ahead, until the walk takes it
  // Its neighbours in the queue, under the queue's lock.
  TTacheAnticipee* precedente = nullptr;
  TTacheAnticipee* suivante = nullptr;
};

// A file: its entries as a worker read them, and what the reading threw.
struct TFichierAnticipe : TTacheAnticipee {
  explicit TFichierAnticipe(std::string c) : TTacheAnticipee(false), chemin(std::move(c)) {}
  const std::string chemin;
  TEntreesLues entrees;
  std::exception_ptr echec;
  std::size_t octets = 0;  // the memory its entries hold
};

// A folder: once read whole (`lu`), its identity, files and subfolders,
// each freed as soon as the walk is done with it.
struct TDossierAnticipe : TTacheAnticipee {
  TDossierAnticipe(std::string c, std::int32_t n)
      : TTacheAnticipee(true), chemin(std::move(c)), niveau(n) {}
  const std::string chemin;
  const std::int32_t niveau;
  std::optional<TIdentiteDossier> identite;
  bool lu = false;
  std::vector<std::unique_ptr<TFichierAnticipe>> fichiers;
  std::vector<std::unique_ptr<TDossierAnticipe>> sous;
};

}  // namespace vorsil::outil
