#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ListageDossier.h"
#include "PoolTravail.h"
#include "PorteRessources.h"
#include "SuiviAnticipe.h"
#include "VerrouAdaptatif.h"

namespace vorsil::outil {

// A folder listing that lists ahead of the walk on a pool. Given the
// listings a scanner opens in each folder (`requetes`, the last one giving
// the subfolders), it lists a folder's subfolders as soon as the folder is
// listed, nearest first in walk order, and hands the walk what the
// underlying listing gave, unchanged. Whatever was not listed ahead (other
// requests, a folder out of reach) is asked of `systeme` at once, so the
// walk sees the same entries and identities either way. `systeme` must be
// safe to call from several threads. At most `budget` folders are listed
// ahead of the walk, besides the subfolders of the folders it is in; what
// lies below a folder is forgotten when the walk closes its subfolder
// listing. A real folder (by identity) is listed ahead once. `suivi`, if
// given, hears of every file pass read and of every folder forgotten.
class TListageAnticipe : public ISystemeListage {
 public:
  struct TRequete {
    std::string motif;
    unsigned masque = 0;
  };

  TListageAnticipe(ISystemeListage& systeme, TPoolTravail& pool, TPorteRessources& porte,
                   std::vector<TRequete> requetes, std::size_t budget,
                   ISuiviAnticipe* suivi = nullptr);

  std::unique_ptr<IListage> Ouvre(const std::string& dossier, const std::string& motif,
                                  unsigned masque) override;
  std::optional<TIdentiteDossier> Identite(const std::string& dossier) override;

  // Forgets every folder below `dossier` (called when its listing closes).
  void Oublie(const std::string& dossier);

 private:
  using TCle = std::vector<std::uint32_t>;  // the walk's order: child indexes from the root
  using TEntrees = std::vector<TEntreeDossier>;
  enum class TEtat { kAttente, kEnCours, kPret };

  // One folder listed ahead, or being listed.
  struct TDossier {
    std::string chemin;
    TCle cle;
    TEtat etat = TEtat::kAttente;
    bool oublie = false;       // the walk no longer needs it
    bool identiteLue = false;  // identite holds the answer
    bool lu = false;           // listages hold the answers
    bool sousConnus = false;   // every subfolder was known when it was listed ahead
    std::optional<TIdentiteDossier> identite;
    std::vector<TEntrees> listages;  // one per request
    std::vector<bool> pris;
  };
  using TPtr = std::shared_ptr<TDossier>;

  int Requete(const std::string& motif, unsigned masque) const;
  std::unique_ptr<IListage> OuvreIci(const std::string& dossier, const std::string& motif,
                                     unsigned masque);
  TPtr PretPourLaMarche(const std::string& dossier, std::unique_lock<TVerrouAdaptatif>& garde);
  void ListeIci(const TPtr& dossier, std::unique_lock<TVerrouAdaptatif>& garde);
  bool Lit(TDossier& dossier, IDossierLu& lu, bool listages, bool definitif);
  void ListeSuivant();
  std::size_t Developpe(const TPtr& dossier, bool pourLaMarche);
  void DeveloppeTout(const TPtr& dossier, bool pourLaMarche, std::size_t& taches);
  void Poste(std::size_t taches);
  std::vector<TPtr> SousDossiers(const TDossier& dossier, bool& complet) const;
  std::size_t RangeEnAvance(const std::vector<TPtr>& sous, bool& complet);
  TPtr Ajoute(std::string chemin, TCle cle, TEtat etat);
  TPtr Nouveau(std::string chemin, TCle cle, TEtat etat) const;
  void Range(const TPtr& dossier);

  ISystemeListage& systeme_;
  TPoolTravail& pool_;
  TPorteRessources& porte_;
  const std::vector<TRequete> requetes_;
  const std::size_t budget_;
  ISuiviAnticipe* const suivi_;

  TVerrouAdaptatif verrou_;
  std::condition_variable_any pret_;
  std::map<std::string, TPtr> dossiers_;  // by path: every folder known ahead
  // The folders no one started, in walk order (the path tells apart the
  // folders of a nested scan).
  std::map<std::pair<TCle, std::string>, TPtr> attente_;
  std::set<TIdentiteDossier> developpes_;  // real folders whose subfolders were queued
};

}  // namespace vorsil::outil
