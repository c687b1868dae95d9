#include "ListageAnticipe.h"

#include <cerrno>
#include <new>

#include "Chemins.h"
#include "ListageLu.h"

namespace vorsil::outil {

namespace {

// A listing read ahead: delivers its entries in order, then tells its owner
// when it closes.
class TListageAnticipeLu : public TListageLu {
 public:
  TListageAnticipeLu(std::vector<TEntreeDossier> entrees, TListageAnticipe* proprietaire,
                     std::string dossier)
      : TListageLu(std::move(entrees)), proprietaire_(proprietaire), dossier_(std::move(dossier)) {}
  ~TListageAnticipeLu() override {
    if (proprietaire_ != nullptr) proprietaire_->Oublie(dossier_);
  }
  TListageAnticipeLu(const TListageAnticipeLu&) = delete;
  TListageAnticipeLu& operator=(const TListageAnticipeLu&) = delete;

 private:
  TListageAnticipe* proprietaire_;
  std::string dossier_;
};

std::vector<TEntreeDossier> Vide(IListage& listage) {
  std::vector<TEntreeDossier> entrees;
  TEntreeDossier entree;
  while (listage.Suivant(entree)) entrees.push_back(std::move(entree));
  return entrees;
}

// The scanner's own test: the entries it walks into.
bool EstSousDossier(const TEntreeDossier& entree) {
  return entree.nom != "." && entree.nom != ".." && (entree.attributs & kRepertoire) != 0;
}

// Whether the call that just failed lacked descriptors or memory.
bool ManqueDeRessources(int erreur) {
  return erreur == EMFILE || erreur == ENFILE || erreur == ENOMEM;
}

}  // namespace

TListageAnticipe::TListageAnticipe(ISystemeListage& systeme, TPoolTravail& pool,
                                   TPorteRessources& porte, std::vector<TRequete> requetes,
                                   std::size_t budget, ISuiviAnticipe* suivi)
    : systeme_(systeme),
      pool_(pool),
      porte_(porte),
      requetes_(std::move(requetes)),
      budget_(budget),
      suivi_(suivi) {}

int TListageAnticipe::Requete(const std::string& motif, unsigned masque) const {
  for (std::size_t i = 0; i < requetes_.size(); ++i) {
    if (requetes_[i].motif == motif && requetes_[i].masque == masque) return static_cast<int>(i);
  }
  return -1;
}

std::unique_ptr<IListage> TListageAnticipe::Ouvre(const std::string& dossier,
                                                  const std::string& motif, unsigned masque) {
  const int r = Requete(motif, masque);
  if (r < 0) return OuvreIci(dossier, motif, masque);
  std::unique_lock<TVerrouAdaptatif> garde(verrou_);
  const TPtr d = PretPourLaMarche(dossier, garde);
  const auto i = static_cast<std::size_t>(r);
  if (d->pris[i]) {  // asked again (a nested scan): not kept
    garde.unlock();
    return OuvreIci(dossier, motif, masque);
  }
  d->pris[i] = true;
  if (i + 1 < requetes_.size())
    return std::make_unique<TListageAnticipeLu>(std::move(d->listages[i]), nullptr, "");
  // A folder whose subfolders were all queued ahead has nothing to add.
  const std::size_t taches = d->sousConnus ? 0 : Developpe(d, true);
  dossiers_.erase(d->chemin);
  garde.unlock();
  Poste(taches);
  return std::make_unique<TListageAnticipeLu>(std::move(d->listages[i]), this, dossier);
}

std::optional<TIdentiteDossier> TListageAnticipe::Identite(const std::string& dossier) {
  {
    const std::lock_guard<TVerrouAdaptatif> garde(verrou_);
    const auto it = dossiers_.find(dossier);
    if (it != dossiers_.end() && it->second->etat == TEtat::kPret && it->second->identiteLue)
      return it->second->identite;
  }
  return systeme_.Identite(dossier);
}

// A listing not read ahead, read now on the walk's thread; once more,
// alone in the gate, when descriptors or memory ran short.
std::unique_ptr<IListage> TListageAnticipe::OuvreIci(const std::string& dossier,
                                                     const std::string& motif, unsigned masque) {
  errno = 0;
  std::vector<TEntreeDossier> entrees = Vide(*systeme_.Ouvre(dossier, motif, masque));
  if (entrees.empty() && ManqueDeRessources(errno)) {
    const TSeul seul(porte_);
    entrees = Vide(*systeme_.Ouvre(dossier, motif, masque));
  }
  return std::make_unique<TListageLu>(std::move(entrees));
}

// The folder `dossier` with its answers read: found ahead, taken from the
// queue and read here, waited for, or read here when nobody had it.
TListageAnticipe::TPtr TListageAnticipe::PretPourLaMarche(
    const std::string& dossier, std::unique_lock<TVerrouAdaptatif>& garde) {
  const auto it = dossiers_.find(dossier);
  if (it == dossiers_.end()) {
    const TPtr d = Ajoute(dossier, {}, TEtat::kEnCours);
    ListeIci(d, garde);
    return d;
  }
  const TPtr d = it->second;
  if (d->etat == TEtat::kAttente) {
    attente_.erase({d->cle, d->chemin});
    ListeIci(d, garde);
    return d;
  }
  pret_.wait(garde, [&] { return d->etat == TEtat::kPret; });
  if (!d->lu) ListeIci(d, garde);
  return d;
}

// Reads folder `d` on the walk's own thread, the lock released meanwhile;
// once more, alone in the gate, when descriptors or memory ran short.
void TListageAnticipe::ListeIci(const TPtr& d, std::unique_lock<TVerrouAdaptatif>& garde) {
  d->etat = TEtat::kEnCours;
  garde.unlock();
  bool complet = false;
  try {
    errno = 0;
    complet = Lit(*d, *systeme_.LitDossier(d->chemin), true, false);
  } catch (const std::bad_alloc&) {
  }
  if (!complet) {
    const TSeul seul(porte_);
    Lit(*d, *systeme_.LitDossier(d->chemin), true, true);
  }
  garde.lock();
  d->etat = TEtat::kPret;
  pret_.notify_all();
}

// Takes from `lu`, the folder read once, the identity and, if `listages`,
// every request. Only the thread that holds `dossier` in progress calls it.
// False, with the answers not kept, when a call lacked descriptors or
// memory, unless the answers are `definitif`. The caller clears errno before
// it reads `lu`, so that a folder the reading could not open counts too.
bool TListageAnticipe::Lit(TDossier& dossier, IDossierLu& lu, bool listages, bool definitif) {
  const auto complet = [definitif] { return definitif || !ManqueDeRessources(errno); };
  dossier.identite = lu.Identite();
  if (!dossier.identite && !complet()) return false;
  dossier.identiteLue = true;
  if (!listages) return true;
  for (std::size_t i = 0; i < requetes_.size(); ++i) {
    dossier.listages[i] = Vide(*lu.Ouvre(requetes_[i].motif, requetes_[i].masque));
    if (dossier.listages[i].empty() && !complet()) return false;
  }
  dossier.lu = true;
  if (suivi_ == nullptr) return true;
  for (std::size_t i = 0; i + 1 < requetes_.size(); ++i)
    suivi_->FichiersVus(dossier.chemin, dossier.listages[i]);
  return true;
}

// A worker's task: reads the folder first in walk order that nobody
// started; its subfolders are queued unless its real folder was already.
void TListageAnticipe::ListeSuivant() {
  TPtr d;
  {
    const std::lock_guard<TVerrouAdaptatif> garde(verrou_);
    if (attente_.empty()) return;
    d = attente_.begin()->second;
    attente_.erase(attente_.begin());
    d->etat = TEtat::kEnCours;
  }
  try {
    const TPassage passage(porte_);
    errno = 0;
    const std::unique_ptr<IDossierLu> lu = systeme_.LitDossier(d->chemin);
    if (Lit(*d, *lu, false, false)) {
      bool doublon;
      {
        const std::lock_guard<TVerrouAdaptatif> garde(verrou_);
        doublon = d->identite && !developpes_.insert(*d->identite).second;
      }
      if (!doublon) Lit(*d, *lu, true, false);
    }
  } catch (...) {
    // Left unread: the walk asks again, and meets the failure itself.
  }
  std::vector<TPtr> sous;
  bool complet = false;
  if (d->lu) sous = SousDossiers(*d, complet);
  std::size_t taches = 0;
  {
    const std::lock_guard<TVerrouAdaptatif> garde(verrou_);
    d->etat = TEtat::kPret;
    if (d->lu && !d->oublie) {
      taches = RangeEnAvance(sous, complet);
      d->sousConnus = complet;
    }
    pret_.notify_all();
  }
  Poste(taches);
}

// The subfolders of `d` as folders to list, made without the lock: only
// the thread that lists `d` calls it. When memory runs short, the first
// ones only (`complet` false): the others are listed when the walk
// reaches them.
std::vector<TListageAnticipe::TPtr> TListageAnticipe::SousDossiers(const TDossier& d,
                                                                   bool& complet) const {
  std::vector<TPtr> sous;
  complet = false;
  try {
    std::uint32_t rang = 0;
    for (const TEntreeDossier& entree : d.listages.back()) {
      if (!EstSousDossier(entree)) continue;
      TCle cle = d.cle;
      cle.push_back(rang++);
      sous.push_back(Nouveau(d.chemin + kSeparateur + entree.nom, std::move(cle), TEtat::kAttente));
    }
    complet = true;
  } catch (const std::bad_alloc&) {
  }
  return sous;
}

// Queues, ahead of the walk and while the budget lasts, the folders of
// `sous` not yet known; returns how many (the tasks to give the pool).
// Lock held. Stops when the budget or memory runs short; `complet` then
// becomes false.
std::size_t TListageAnticipe::RangeEnAvance(const std::vector<TPtr>& sous, bool& complet) {
  std::size_t taches = 0;
  try {
    for (const TPtr& d : sous) {
      if (dossiers_.count(d->chemin) != 0) continue;
      if (dossiers_.size() >= budget_) {
        complet = false;
        break;
      }
      Range(d);
      ++taches;
    }
  } catch (const std::bad_alloc&) {
    complet = false;
  }
  return taches;
}

// Queues the subfolders of `d` not yet known. For the walk (it is in `d`)
// all of them; ahead of the walk, while the budget lasts. Lock held. Stops
// when memory runs short: a folder not queued is listed when the walk
// reaches it. Returns how many were queued: the tasks to give the pool
// once the lock is released (Poste), so that no worker waits on the lock
// while the pool is told.
std::size_t TListageAnticipe::Developpe(const TPtr& d, bool pourLaMarche) {
  std::size_t taches = 0;
  try {
    DeveloppeTout(d, pourLaMarche, taches);
  } catch (const std::bad_alloc&) {
  }
  return taches;
}

// Gives the pool `taches` listing tasks; lock not held. Stops when memory
// runs short: the folders left waiting are listed when the walk reaches
// them.
void TListageAnticipe::Poste(std::size_t taches) {
  try {
    for (; taches > 0; --taches) pool_.Ajoute([this] { ListeSuivant(); }, true);
  } catch (const std::bad_alloc&) {
  }
}

void TListageAnticipe::DeveloppeTout(const TPtr& d, bool pourLaMarche, std::size_t& taches) {
  if (pourLaMarche && d->identite) developpes_.insert(*d->identite);
  std::uint32_t rang = 0;
  for (const TEntreeDossier& entree : d->listages.back()) {
    if (!EstSousDossier(entree)) continue;
    const std::uint32_t indice = rang++;
    std::string chemin = d->chemin + kSeparateur + entree.nom;
    if (dossiers_.count(chemin) != 0) continue;
    if (!pourLaMarche && dossiers_.size() >= budget_) return;
    TCle cle = d->cle;
    cle.push_back(indice);
    Ajoute(std::move(chemin), std::move(cle), TEtat::kAttente);
    ++taches;
  }
}

TListageAnticipe::TPtr TListageAnticipe::Ajoute(std::string chemin, TCle cle, TEtat etat) {
  TPtr d = Nouveau(std::move(chemin), std::move(cle), etat);
  Range(d);
  return d;
}

// A folder not yet known to anyone; no lock needed.
TListageAnticipe::TPtr TListageAnticipe::Nouveau(std::string chemin, TCle cle, TEtat etat) const {
  auto d = std::make_shared<TDossier>();
  d->chemin = std::move(chemin);
  d->cle = std::move(cle);
  d->etat = etat;
  d->listages.resize(requetes_.size());
  d->pris.resize(requetes_.size());
  return d;
}

// Makes `d` known, and waiting when it is to be listed. Lock held.
void TListageAnticipe::Range(const TPtr& d) {
  dossiers_.emplace(d->chemin, d);
  if (d->etat == TEtat::kAttente) attente_.emplace(std::make_pair(d->cle, d->chemin), d);
}

void TListageAnticipe::Oublie(const std::string& dossier) {
  if (suivi_ != nullptr) suivi_->DossierOublie(dossier);
  const std::lock_guard<TVerrouAdaptatif> garde(verrou_);
  const auto debut = dossiers_.lower_bound(dossier + kSeparateur);
  const auto fin = dossiers_.lower_bound(dossier + static_cast<char>(kSeparateur + 1));
  for (auto it = debut; it != fin; ++it) {
    it->second->oublie = true;
    if (it->second->etat == TEtat::kAttente) attente_.erase({it->second->cle, it->second->chemin});
  }
  dossiers_.erase(debut, fin);
}

}  // namespace vorsil::outil
