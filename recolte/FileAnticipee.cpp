#include "FileAnticipee.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace vorsil::outil {

namespace {

// How long a thread watches, without the lock, before it sleeps.
constexpr auto kGuet = std::chrono::microseconds(50);

// Watches a short while for `pret` to hold; whether it does.
template <class Pret>
bool AttendUnPeu(Pret pret) {
  if (pret()) return true;
  const auto limite = std::chrono::steady_clock::now() + kGuet;
  do {
    std::this_thread::yield();
    if (pret()) return true;
  } while (std::chrono::steady_clock::now() < limite);
  return false;
}

}  // namespace

TFileAnticipee::TFileAnticipee(TLimitesAvance& limites) : limites_(limites) {
  tete_.precedente = tete_.suivante = &tete_;
}

TTacheAnticipee* TFileAnticipee::Prend() {
  for (;;) {
    Guette();
    std::unique_lock<TVerrouAdaptatif> garde(verrou_);
    if (!arret_.load() && !PeutPrendre()) {
      ++dorment_;
      travail_.wait(garde, [this] { return arret_.load() || PeutPrendre(); });
      --dorment_;
    }
    if (arret_.load()) return nullptr;
    if (TTacheAnticipee* tache = PremiereLibre()) return tache;
  }
}

bool TFileAnticipee::PeutPrendre() const {
  return enAttente_.load() > 0 && limites_.Permet();
}

void TFileAnticipee::Guette() const {
  AttendUnPeu([this] { return PeutPrendre() || arret_.load(); });
}

// The first task not started, started; under the lock. Folders being read
// are passed over: they only hold their children's place.
TTacheAnticipee* TFileAnticipee::PremiereLibre() {
  for (TTacheAnticipee* tache = tete_.suivante; tache != &tete_; tache = tache->suivante) {
    if (tache->etat.load() != TTacheAnticipee::kAttente) continue;
    tache->etat.store(TTacheAnticipee::kEnCours);
    enAttente_.fetch_sub(1);
    limites_.Prend(*tache);
    if (!tache->dossier) Detache(tache);
    return tache;
  }
  return nullptr;
}

// A file's end takes no lock: its state is stored before the walk's wait
// is looked at, as the walk stores its wait before it looks at the state,
// so that one of the two sees the other.
void TFileAnticipee::Termine(TTacheAnticipee& tache) {
  if (tache.dossier) {
    const std::lock_guard<TVerrouAdaptatif> garde(verrou_);
    auto& dossier = static_cast<TDossierAnticipe&>(tache);
    if (dossier.lu) Place(dossier, &dossier);
    Detache(&dossier);
    Fait(tache);
  } else {
    Fait(tache);
  }
  if (attendue_.load() != &tache) return;
  { const std::lock_guard<TVerrouAdaptatif> garde(verrou_); }  // the walk is asleep, or sees it
  fin_.notify_all();
}

void TFileAnticipee::PlaceEnTete(TDossierAnticipe& dossier) {
  const std::lock_guard<TVerrouAdaptatif> garde(verrou_);
  Place(dossier, &tete_);
}

// Queues the files then the subfolders of `dossier` after `apres`, and
// wakes as many sleeping workers as there are new tasks; under the lock.
void TFileAnticipee::Place(TDossierAnticipe& dossier, TTacheAnticipee* apres) {
  const std::size_t nombre = dossier.fichiers.size() + dossier.sous.size();
  for (const auto& fichier : dossier.fichiers) {
    Insere(fichier.get(), apres);
    apres = fichier.get();
  }
  for (const auto& sous : dossier.sous) {
    Insere(sous.get(), apres);
    apres = sous.get();
  }
  enAttente_.fetch_add(nombre);
  if (dorment_ == 0 || nombre == 0) return;
  if (nombre >= dorment_)
    travail_.notify_all();
  else
    for (std::size_t i = 0; i < nombre; ++i) travail_.notify_one();
}

// The root is the one task never queued.
bool TFileAnticipee::Garde(TTacheAnticipee& tache) {
  if (tache.etat.load() != TTacheAnticipee::kAttente) return false;
  const std::lock_guard<TVerrouAdaptatif> garde(verrou_);
  if (tache.etat.load() != TTacheAnticipee::kAttente) return false;
  Fait(tache);
  if (tache.precedente != nullptr) {
    enAttente_.fetch_sub(1);
    Detache(&tache);
  }
  return true;
}

void TFileAnticipee::Attends(TTacheAnticipee& tache) {
  const auto faite = [&tache] { return tache.etat.load() == TTacheAnticipee::kFait; };
  if (AttendUnPeu(faite)) return;
  std::unique_lock<TVerrouAdaptatif> garde(verrou_);
  attendue_.store(&tache);
  fin_.wait(garde, faite);
  attendue_.store(nullptr);
}

void TFileAnticipee::Reveille() {
  {
    const std::lock_guard<TVerrouAdaptatif> garde(verrou_);
    if (dorment_ == 0) return;
  }
  travail_.notify_all();
}

void TFileAnticipee::Arrete() {
  {
    const std::lock_guard<TVerrouAdaptatif> garde(verrou_);
    arret_.store(true);
  }
  travail_.notify_all();
  fin_.notify_all();
}

void TFileAnticipee::Insere(TTacheAnticipee* tache, TTacheAnticipee* apres) {
  tache->precedente = apres;
  tache->suivante = apres->suivante;
  apres->suivante->precedente = tache;
  apres->suivante = tache;
}

void TFileAnticipee::Detache(TTacheAnticipee* tache) {
  tache->precedente->suivante = tache->suivante;
  tache->suivante->precedente = tache->precedente;
  tache->precedente = tache->suivante = nullptr;
}

void TFileAnticipee::Fait(TTacheAnticipee& tache) {
  tache.etat.store(TTacheAnticipee::kFait);
}

}  // namespace vorsil::outil
