#include "ArbreAnticipe.h"

#include <cerrno>
#include <chrono>
#include <mutex>
#include <new>
#include <thread>

#include "AnalyseFichier.h"
#include "EInOutError.h"
#include "EtiquetteMuette.h"
#include "LotOuvert.h"
#include "ReglagesRecolte.h"
#include "ReglesParcours.h"

namespace vorsil::outil {

namespace {

// A folder's file pass is the one pattern's.
static_assert(kFiltreRecolte.find(';') == std::string_view::npos);

// How long an idle worker watches for work before it sleeps.
constexpr auto kGuet = std::chrono::microseconds(50);

std::vector<TEntreeDossier> Vide(IListage& listage) {
  std::vector<TEntreeDossier> entrees;
  TEntreeDossier entree;
  while (listage.Suivant(entree)) entrees.push_back(std::move(entree));
  return entrees;
}

// Whether the call that just failed lacked descriptors or memory.
bool ManqueDeRessources(int erreur) {
  return erreur == EMFILE || erreur == ENFILE || erreur == ENOMEM;
}

}  // namespace

TArbreAnticipe::TArbreAnticipe(TContexteRecolte& contexte, TPoolTravail& pool,
                               TPorteRessources& porte, TLimites limites)
    : contexte_(contexte), pool_(pool), porte_(porte), limites_(limites) {
  file_.precedente = file_.suivante = &file_;
  try {
    for (unsigned i = 0; i < pool_.Fils(); ++i) pool_.Ajoute([this] { Travaille(); }, true);
  } catch (const std::bad_alloc&) {
    // Fewer workers: the walk's thread reads what they leave.
  }
}

TArbreAnticipe::~TArbreAnticipe() {
  {
    const std::lock_guard<TVerrouAdaptatif> garde(verrou_);
    fin_.store(true);
  }
  reveil_.notify_all();
  pool_.Arrete();
  Demonte(racine_);
  while (file_.suivante != &file_) {
    TTache* const tache = file_.suivante;
    Detache(tache);
    Relache(tache);
  }
}

// A worker's loop: the next task in walk order, until the walk is done.
void TArbreAnticipe::Travaille() {
  while (TTache* tache = Prend()) {
    {
      const TPassage passage(porte_);
      if (tache->dossier)
        LitEnAvance(static_cast<TNoeud&>(*tache));
      else
        LitFichier(static_cast<TFichier&>(*tache));
    }
    if (tache->dossier) Place(static_cast<TNoeud&>(*tache), true);
    tache->etat.store(kFait, std::memory_order_release);
    tache->etat.notify_all();
    Relache(tache);  // the worker's share
  }
}

// The first task in the queue that no one started, started; a folder
// stays in the queue while it is read. Waits while there is none or the
// limits are reached. Null once the walk is done.
TArbreAnticipe::TTache* TArbreAnticipe::Prend() {
  for (;;) {
    Guette();
    std::unique_lock<TVerrouAdaptatif> garde(verrou_);
    if (!fin_.load() && !PeutPrendre()) {
      // Counted before the last look, so that the walk, which changes
      // the counts first and looks at this one after, wakes it.
      dorment_.fetch_add(1);
      reveil_.wait(garde, [this] { return fin_.load() || PeutPrendre(); });
      dorment_.fetch_sub(1);
    }
    if (fin_.load()) return nullptr;
    for (TTache* tache = file_.suivante; tache != &file_;) {
      TTache* const suivante = tache->suivante;
      int attendu = kAttente;
      if (tache->etat.compare_exchange_strong(attendu, kEnCours)) {
        enFile_.fetch_sub(1);
        tache->parUnFil = true;
        if (tache->dossier) {
          tache->references.fetch_add(1);  // the worker's; the queue keeps its own
          dossiers_.fetch_add(1);
        } else {
          Detache(tache);  // the queue's share goes to the worker
          fichiers_.fetch_add(1);
        }
        return tache;
      }
      if (attendu != kEnCours) {  // taken by the walk, or given up
        enFile_.fetch_sub(1);
        Detache(tache);
        Relache(tache);
      }
      tache = suivante;  // a folder being read holds its place
    }
  }
}

bool TArbreAnticipe::PeutPrendre() const {
  return enFile_.load() > 0 && fichiers_.load() < limites_.fichiers &&
         octets_.load() < limites_.octets && dossiers_.load() < limites_.dossiers;
}

// Watches a short while, without the lock, for a task to take.
void TArbreAnticipe::Guette() const {
  if (PeutPrendre() || fin_.load()) return;
  const auto limite = std::chrono::steady_clock::now() + kGuet;
  do {
    std::this_thread::yield();
  } while (!PeutPrendre() && !fin_.load() && std::chrono::steady_clock::now() < limite);
}

// Queues the files and subfolders of `noeud`, read, in walk order: where
// it stands in the queue if `enPlace` (a worker read it; it then leaves the
// queue), else first (the walk read it: nothing queued comes before).
// Wakes the workers that sleep.
void TArbreAnticipe::Place(TNoeud& noeud, bool enPlace) {
  const std::size_t nombre = noeud.fichiers.size() + noeud.sous.size();
  unsigned dormeurs;
  {
    const std::lock_guard<TVerrouAdaptatif> garde(verrou_);
    TTache* apres = enPlace ? static_cast<TTache*>(&noeud) : &file_;
    for (TFichier* fichier : noeud.fichiers) {
      fichier->references.fetch_add(1);
      Insere(fichier, apres);
      apres = fichier;
    }
    for (TNoeud* sous : noeud.sous) {
      sous->references.fetch_add(1);
      Insere(sous, apres);
      apres = sous;
    }
    enFile_.fetch_add(nombre);
    if (enPlace) {
      Detache(&noeud);
      noeud.references.fetch_sub(1);  // the queue's; the worker still holds one
    }
    dormeurs = dorment_.load();
  }
  if (dormeurs == 0 || nombre == 0) return;
  if (nombre >= dormeurs)
    reveil_.notify_all();
  else
    for (std::size_t i = 0; i < nombre; ++i) reveil_.notify_one();
}

void TArbreAnticipe::Insere(TTache* tache, TTache* apres) {
  tache->precedente = apres;
  tache->suivante = apres->suivante;
  apres->suivante->precedente = tache;
  apres->suivante = tache;
}

void TArbreAnticipe::Detache(TTache* tache) {
  tache->precedente->suivante = tache->suivante;
  tache->suivante->precedente = tache->precedente;
  tache->precedente = tache->suivante = nullptr;
}

// Wakes the workers that sleep, now that there is room ahead again.
void TArbreAnticipe::Reveille() {
  if (dorment_.load() == 0) return;
  { const std::lock_guard<TVerrouAdaptatif> garde(verrou_); }
  reveil_.notify_all();
}

void TArbreAnticipe::Relache(TTache* tache) {
  if (tache->references.fetch_sub(1, std::memory_order_acq_rel) == 1) delete tache;
}

// Reads `noeud` once: its identity, then both passes, then makes its files
// and subfolders (below the deepest level, none). False, nothing made, when
// a call lacked descriptors or memory (unless the reading is definitive) or,
// ahead, when its real folder was claimed already. The caller clears errno
// first, so that a folder the reading could not open counts too.
bool TArbreAnticipe::Lit(TNoeud& noeud, TLecture lecture) {
  const auto complet = [lecture] {
    return lecture == TLecture::kDefinitive || !ManqueDeRessources(errno);
  };
  const std::unique_ptr<IDossierLu> lu = contexte_.systeme.LitDossier(noeud.chemin);
  noeud.identite = lu->Identite();
  if (!noeud.identite && !complet()) return false;
  if (noeud.identite && !Revendique(*noeud.identite) && lecture == TLecture::kEnAvance)
    return false;
  const std::vector<TEntreeDossier> fichiers =
      Vide(*lu->Ouvre(std::string(contexte_.filtre), kMasqueFichiers));
  if (fichiers.empty() && !complet()) return false;
  const std::vector<TEntreeDossier> sous = Vide(*lu->Ouvre("*.*", kMasqueSousDossiers));
  if (sous.empty() && !complet()) return false;
  Fait(noeud, fichiers, sous);
  noeud.lu = true;
  return true;
}

// Makes the files and subfolders of `noeud` from its passes; none when
// memory runs short (std::bad_alloc, as the walk's own reading throws it).
void TArbreAnticipe::Fait(TNoeud& noeud, const std::vector<TEntreeDossier>& fichiers,
                          const std::vector<TEntreeDossier>& sous) {
  std::vector<TFichier*> nouveaux;
  std::vector<TNoeud*> nouveauxSous;
  try {
    nouveaux.reserve(fichiers.size());  // no push_back below reallocates
    for (const TEntreeDossier& entree : fichiers) {
      if (EstFichierDuParcours(entree))
        nouveaux.push_back(new TFichier(noeud.chemin + kSeparateur + entree.nom));
    }
    if (!AuDelaDuParcours(noeud.niveau + 1, kProfondeurRecolte)) {
      nouveauxSous.reserve(sous.size());
      for (const TEntreeDossier& entree : sous) {
        if (EstSousDossierDuParcours(entree))
          nouveauxSous.push_back(
              new TNoeud(noeud.chemin + kSeparateur + entree.nom, noeud.niveau + 1));
      }
    }
  } catch (const std::bad_alloc&) {
    for (TFichier* fichier : nouveaux) delete fichier;
    for (TNoeud* sousDossier : nouveauxSous) delete sousDossier;
    throw;
  }
  noeud.fichiers = std::move(nouveaux);
  noeud.sous = std::move(nouveauxSous);
}

// Whether `identite` was not claimed before; claims it.
bool TArbreAnticipe::Revendique(const TIdentiteDossier& identite) {
  const std::lock_guard<TVerrouAdaptatif> garde(verrouRevendications_);
  try {
    return revendications_.insert(identite).second;
  } catch (const std::bad_alloc&) {
    return false;  // the walk reads it itself
  }
}

// A worker's folder; whatever it could not read whole is left unread.
void TArbreAnticipe::LitEnAvance(TNoeud& noeud) {
  try {
    errno = 0;
    Lit(noeud, TLecture::kEnAvance);
  } catch (...) {
    // Left unread: the walk reads it, and meets the failure itself.
  }
}

// The walk's own reading of `noeud`; once more, alone in the gate, when
// descriptors or memory ran short.
void TArbreAnticipe::LitDossierIci(TNoeud& noeud) {
  bool complet = false;
  try {
    errno = 0;
    complet = Lit(noeud, TLecture::kIci);
  } catch (const std::bad_alloc&) {
  }
  if (!complet) {
    const TSeul seul(porte_);
    errno = 0;
    Lit(noeud, TLecture::kDefinitive);
  }
  Place(noeud, false);
}

void TArbreAnticipe::Attends(TTache& tache) {
  int etat;
  while ((etat = tache.etat.load(std::memory_order_acquire)) != kFait)
    tache.etat.wait(etat, std::memory_order_acquire);
}

// The walk takes back, once, what a worker held ahead.
void TArbreAnticipe::Compte(TTache& tache) {
  if (!tache.parUnFil) return;
  tache.parUnFil = false;
  if (tache.dossier) {
    Baisse(dossiers_, 1, limites_.dossiers);
  } else {
    Baisse(octets_, static_cast<const TFichier&>(tache).octets, limites_.octets);
    Baisse(fichiers_, 1, limites_.fichiers);
  }
}

// Takes `n` from `compteur`; when it falls below three quarters of its
// `limite`, wakes the workers that sleep: not at every step, so that a
// walk that the workers wait for does not pay a wake-up per file.
void TArbreAnticipe::Baisse(std::atomic<std::size_t>& compteur, std::size_t n, std::size_t limite) {
  const std::size_t seuil = limite - limite / 4;
  const std::size_t avant = compteur.fetch_sub(n);
  if (avant >= seuil && avant - n < seuil) Reveille();
}

void TArbreAnticipe::Parcourt(const std::string& dossier) {
  std::string chemin = dossier;
  RetireSeparateurFinal(chemin);
  racine_ = new TNoeud(std::move(chemin), 0);
  std::set<TIdentiteDossier> vus;  // the real folders walked, in walk order
  struct TCadre {
    TNoeud* noeud;
    std::size_t suivant;  // the next subfolder to walk
  };
  std::vector<TCadre> pile;
  if (Entre(*racine_, vus)) pile.push_back({racine_, 0});
  while (!pile.empty()) {
    TCadre& cadre = pile.back();
    if (cadre.suivant < cadre.noeud->sous.size()) {
      TNoeud*& place = cadre.noeud->sous[cadre.suivant++];
      if (Entre(*place, vus)) {
        pile.push_back({place, 0});
      } else {
        Demonte(place);
        place = nullptr;
      }
      continue;
    }
    TNoeud* const fini = cadre.noeud;
    pile.pop_back();
    if (pile.empty())
      racine_ = nullptr;
    else
      pile.back().noeud->sous[pile.back().suivant - 1] = nullptr;
    Relache(fini);
  }
  Demonte(racine_);  // a root walked as empty
  racine_ = nullptr;
}

// The walk enters `noeud`: reads it if no worker did, or reads it again if
// a worker could not keep it; then, unless its real folder was walked
// already, appends its files' entries. Whether its subfolders are walked.
bool TArbreAnticipe::Entre(TNoeud& noeud, std::set<TIdentiteDossier>& vus) {
  int attendu = kAttente;
  if (noeud.etat.compare_exchange_strong(attendu, kFait)) {  // kept from the workers
    LitDossierIci(noeud);
  } else {
    Attends(noeud);
    Compte(noeud);
    if (!noeud.lu) {
      if (noeud.identite && vus.count(*noeud.identite) != 0) return false;
      LitDossierIci(noeud);
    }
  }
  if (noeud.identite && !vus.insert(*noeud.identite).second) return false;
  for (TFichier*& fichier : noeud.fichiers) {
    Applique(*fichier);
    Relache(fichier);
    fichier = nullptr;
  }
  return true;
}

// Appends one file's entries as the extractor would have, then throws what
// it threw; a file no worker started, or whose reading is not to be kept,
// is read here.
void TArbreAnticipe::Applique(TFichier& fichier) {
  if (contexte_.AvantFichier) contexte_.AvantFichier(fichier.chemin);
  int attendu = kAttente;
  if (fichier.etat.compare_exchange_strong(attendu, kFait)) {  // kept from the workers
    LitFichierIci(fichier.chemin);
    return;
  }
  Attends(fichier);
  Compte(fichier);
  if (TTamponEntrees::ARelire(fichier.echec)) {
    LitFichierIci(fichier.chemin);
    return;
  }
  {
    const TLotOuvert lot(contexte_.liste);
    for (std::size_t i = 0; i < fichier.entrees.size(); ++i)
      AjouteEntree(fichier.entrees[i], {}, contexte_.liste, contexte_.compte, contexte_.derniere);
  }
  if (fichier.echec) std::rethrow_exception(fichier.echec);
}

// A worker's file: the extractor into the file's own buffer; whatever it
// throws is kept to be thrown again in walk order.
void TArbreAnticipe::LitFichier(TFichier& fichier) {
  TTamponEntrees tampon(fichier.entrees, limites_.octets);
  TEtiquetteMuette compte, derniere;
  try {
    contexte_.regle(fichier.chemin, contexte_.ouvreur, tampon, compte, derniere);
  } catch (...) {
    fichier.echec = std::current_exception();
  }
  fichier.octets = fichier.entrees.Octets();
  octets_.fetch_add(fichier.octets);
}

// The extractor on the walk's thread, straight into the list. When it
// lacked descriptors or memory before any entry, it runs again with every
// worker held out of the gate, holding what the one-thread harvest holds.
void TArbreAnticipe::LitFichierIci(const std::string& chemin) {
  TContexteRecolte& c = contexte_;
  const std::size_t avant = c.liste.Count();
  try {
    c.regle(chemin, c.ouvreur, c.liste, c.compte, c.derniere);
    return;
  } catch (const EInOutError& erreur) {
    if (!erreur.ManqueDeRessources() || c.liste.Count() != avant) throw;
  } catch (const std::bad_alloc&) {
    if (c.liste.Count() != avant) throw;
  }
  const TSeul seul(porte_);
  c.regle(chemin, c.ouvreur, c.liste, c.compte, c.derniere);
}

// Gives up `noeud` and all that was made below it, without walking it:
// a folder still being read is waited for, one not started is kept from
// the workers.
void TArbreAnticipe::Demonte(TNoeud* noeud) {
  std::vector<TNoeud*> reste;
  if (noeud != nullptr) reste.push_back(noeud);
  while (!reste.empty()) {
    TNoeud* const n = reste.back();
    reste.pop_back();
    int attendu = kAttente;
    if (!n->etat.compare_exchange_strong(attendu, kFait) && attendu == kEnCours) Attends(*n);
    for (TFichier* fichier : n->fichiers) {
      if (fichier == nullptr) continue;
      attendu = kAttente;
      if (!fichier->etat.compare_exchange_strong(attendu, kFait) && attendu == kEnCours)
        Attends(*fichier);
      Compte(*fichier);
      Relache(fichier);
    }
    n->fichiers.clear();
    for (TNoeud* sous : n->sous) {
      if (sous != nullptr) reste.push_back(sous);
    }
    n->sous.clear();
    Compte(*n);
    Relache(n);
  }
}

}  // namespace vorsil::outil
