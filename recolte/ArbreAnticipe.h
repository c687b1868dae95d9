#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ListageDossier.h"
#include "PoolTravail.h"
#include "PorteRessources.h"
#include "RecolteArbre.h"
#include "TamponEntrees.h"
#include "VerrouAdaptatif.h"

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
  struct TLimites {
    std::size_t fichiers;
    std::size_t octets;
    std::size_t dossiers;
  };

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
  enum TEtat : int { kAttente, kEnCours, kFait };
  // How a folder is read: ahead (on a worker, its claim may be lost), by
  // the walk, or by the walk alone whatever it lacks.
  enum class TLecture { kEnAvance, kIci, kDefinitive };

  // A folder or a file, owned by the tree and, while in it, by the queue
  // (and by the worker that reads it).
  struct TTache {
    explicit TTache(bool estDossier) : dossier(estDossier) {}
    virtual ~TTache() = default;
    std::atomic<int> etat{kAttente};
    std::atomic<int> references{1};
    const bool dossier;
    bool parUnFil = false;  // done by a worker: counted ahead until the walk takes it
    // Its neighbours in the queue, under the queue's lock; a folder being
    // read stays there, to hold the place of its files and subfolders.
    TTache* precedente = nullptr;
    TTache* suivante = nullptr;
  };
  struct TFichier : TTache {
    explicit TFichier(std::string c) : TTache(false), chemin(std::move(c)) {}
    std::string chemin;
    TEntreesLues entrees;
    std::exception_ptr echec;
    std::size_t octets = 0;
  };
  struct TNoeud : TTache {
    TNoeud(std::string c, std::int32_t n) : TTache(true), chemin(std::move(c)), niveau(n) {}
    std::string chemin;
    std::int32_t niveau;
    std::optional<TIdentiteDossier> identite;
    bool lu = false;  // read whole and kept: its files and subfolders are made
    std::vector<TFichier*> fichiers;
    std::vector<TNoeud*> sous;
  };

  void Travaille();
  TTache* Prend();
  bool PeutPrendre() const;
  void Guette() const;
  void Place(TNoeud& noeud, bool enPlace);
  static void Insere(TTache* tache, TTache* apres);
  static void Detache(TTache* tache);
  void Reveille();
  static void Relache(TTache* tache);

  bool Lit(TNoeud& noeud, TLecture lecture);
  void Fait(TNoeud& noeud, const std::vector<TEntreeDossier>& fichiers,
            const std::vector<TEntreeDossier>& sous);
  bool Revendique(const TIdentiteDossier& identite);
  void LitEnAvance(TNoeud& noeud);
  void LitDossierIci(TNoeud& noeud);
  static void Attends(TTache& tache);
  bool Entre(TNoeud& noeud, std::set<TIdentiteDossier>& vus);
  void Applique(TFichier& fichier);
  void LitFichier(TFichier& fichier);
  void LitFichierIci(const std::string& chemin);
  void Compte(TTache& tache);
  void Baisse(std::atomic<std::size_t>& compteur, std::size_t n, std::size_t limite);
  void Demonte(TNoeud* noeud);

  TContexteRecolte& contexte_;
  TPoolTravail& pool_;
  TPorteRessources& porte_;
  const TLimites limites_;

  TVerrouAdaptatif verrou_;  // the queue, and the workers' sleep
  std::condition_variable_any reveil_;
  TTache file_{false};                  // the queue's ends: a ring through this one, first after it
  std::atomic<std::size_t> enFile_{0};  // in the queue and not being read

  std::atomic<unsigned> dorment_{0};
  std::atomic<bool> fin_{false};
  std::atomic<std::size_t> fichiers_{0};  // files read (or being read) ahead, not taken
  std::atomic<std::size_t> octets_{0};    // the bytes their entries hold
  std::atomic<std::size_t> dossiers_{0};  // folders read (or being read) ahead, not taken

  TVerrouAdaptatif verrouRevendications_;
  std::set<TIdentiteDossier> revendications_;  // real folders claimed ahead

  TNoeud* racine_ = nullptr;
};

}  // namespace vorsil::outil
