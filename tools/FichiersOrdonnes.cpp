#include "FichiersOrdonnes.h"

#include <algorithm>
#include <new>
#include <string_view>

#include "AnalyseFichier.h"
#include "Chemins.h"
#include "EInOutError.h"
#include "EtiquetteMuette.h"
#include "ListeOperations.h"

namespace vorsil::outil {

namespace {

// Thrown when a file's entries outgrow what may be held ahead.
class ETropGrand : public std::exception {};

// The list one file's extraction fills: its entries, in order, up to
// `limite` bytes.
class TTamponEntrees : public IListeOperations {
 public:
  TTamponEntrees(TFichiersOrdonnes::TEntrees& entrees, std::size_t limite)
      : entrees_(entrees), limite_(limite) {}
  void BeginUpdate() override {}
  void EndUpdate() override {}
  void Append(std::string_view entree) override { AppendParties(entree, {}); }
  void AppendParties(std::string_view debut, std::string_view suite) override {
    const std::size_t octets = entrees_.texte.size() + debut.size() + suite.size();
    if (octets + entrees_.fins.size() * sizeof(std::size_t) > limite_) throw ETropGrand();
    entrees_.texte += debut;
    entrees_.texte += suite;
    entrees_.fins.push_back(octets);
  }
  std::size_t Count() const override { return entrees_.size(); }

 private:
  TFichiersOrdonnes::TEntrees& entrees_;
  const std::size_t limite_;
};

// Whether a worker's read is not to be kept: it lacked descriptors or
// memory, or its entries outgrew what may be held ahead.
bool ARelire(const std::exception_ptr& echec) {
  if (!echec) return false;
  try {
    std::rethrow_exception(echec);
  } catch (const EInOutError& erreur) {
    return erreur.ManqueDeRessources();
  } catch (const std::bad_alloc&) {
    return true;
  } catch (const ETropGrand&) {
    return true;
  } catch (...) {
    return false;
  }
}

// The memory a file's entries hold.
std::size_t OctetsDe(const TFichiersOrdonnes::TEntrees& entrees) {
  return entrees.texte.capacity() + entrees.fins.capacity() * sizeof(std::size_t);
}

}  // namespace

TFichiersOrdonnes::TFichiersOrdonnes(IOuvreurFichiers& ouvreur, TPoolTravail& pool,
                                     TPorteRessources& porte, std::size_t enAvance,
                                     std::size_t octetsEnAvance)
    : ouvreur_(ouvreur),
      pool_(pool),
      porte_(porte),
      enAvance_(enAvance),
      octetsEnAvance_(octetsEnAvance) {}

// Stops when memory runs short: a file not seen ahead is queued when the
// walk gives it.
void TFichiersOrdonnes::FichiersVus(const std::string& dossier,
                                    const std::vector<TEntreeDossier>& entrees) {
  try {
    VoitTout(dossier, entrees);
  } catch (const std::bad_alloc&) {
  }
}

void TFichiersOrdonnes::VoitTout(const std::string& dossier,
                                 const std::vector<TEntreeDossier>& entrees) {
  for (const TEntreeDossier& entree : entrees) {
    if ((entree.attributs & kRepertoire) != 0) continue;
    auto travail = std::make_shared<TTravail>();
    travail->resultat.chemin = dossier + kSeparateur + entree.nom;
    {
      const std::lock_guard<TVerrouAdaptatif> garde(verrou_);
      // Beyond that many, a file waits until the walk gives it.
      if (vus_.size() >= enAvance_) return;
      if (!vus_.emplace(travail->resultat.chemin, travail).second) continue;
      aLire_.push_back(travail);
    }
    pool_.Ajoute([this] { LitSuivant(); }, false);
  }
}

void TFichiersOrdonnes::DossierOublie(const std::string& dossier) {
  const std::lock_guard<TVerrouAdaptatif> garde(verrou_);
  const auto debut = vus_.lower_bound(dossier + kSeparateur);
  const auto fin = vus_.lower_bound(dossier + static_cast<char>(kSeparateur + 1));
  for (auto it = debut; it != fin; ++it) {
    it->second->oublie = true;
    if (it->second->commence) --lusEnAvance_;
    octetsLus_ -= it->second->octets;
    it->second->octets = 0;
  }
  vus_.erase(debut, fin);
}

void TFichiersOrdonnes::Donne(std::string chemin) {
  {
    const std::lock_guard<TVerrouAdaptatif> garde(verrou_);
    const auto vu = vus_.find(chemin);
    if (vu != vus_.end()) {
      ordre_.push_back(std::move(vu->second));
      vus_.erase(vu);
      return;
    }
  }
  auto travail = std::make_shared<TTravail>();
  travail->resultat.chemin = std::move(chemin);
  {
    const std::lock_guard<TVerrouAdaptatif> garde(verrou_);
    ordre_.push_back(travail);
    aLire_.push_back(std::move(travail));
  }
  pool_.Ajoute([this] { LitSuivant(); }, false);
}

bool TFichiersOrdonnes::PremierLu() {
  const std::unique_lock<TVerrouAdaptatif> garde(verrou_, std::try_to_lock);
  return garde.owns_lock() && !ordre_.empty() && ordre_.front()->fini;
}

TFichiersOrdonnes::TResultat TFichiersOrdonnes::Prend() {
  std::unique_lock<TVerrouAdaptatif> garde(verrou_);
  std::shared_ptr<TTravail> premier = ordre_.front();
  ordre_.pop_front();
  if (!premier->commence) {    // still waiting among the files to read
    premier->commence = true;  // the workers pass over it in aLire_
    premier->resultat.aLire = true;
    Relance(garde);
    return std::move(premier->resultat);
  }
  fini_.wait(garde, [&] { return premier->fini; });
  --lusEnAvance_;  // a place to read one more ahead
  octetsLus_ -= premier->octets;
  premier->octets = 0;
  Relance(garde);
  TResultat& resultat = premier->resultat;
  if (ARelire(resultat.echec)) resultat = {std::move(resultat.chemin), {}, nullptr, true};
  return std::move(resultat);
}

// Gives the workers back the tasks that found no room (one at least while
// files wait), once there is room again; releases the lock.
void TFichiersOrdonnes::Relance(std::unique_lock<TVerrouAdaptatif>& garde) {
  const bool place = lusEnAvance_ < enAvance_ && octetsLus_ < octetsEnAvance_;
  std::size_t taches = 0;
  if (!aLire_.empty() && place) {
    taches = std::max<std::size_t>(enSommeil_, 1);
    enSommeil_ = 0;
  }
  garde.unlock();
  try {
    while (taches-- > 0) pool_.Ajoute([this] { LitSuivant(); }, false);
  } catch (const std::bad_alloc&) {
    // The files not started are handed back unread.
  }
}

// A worker's task: reads the oldest file no one started, if any is left
// (the taking thread may have read it itself) and the files read ahead
// leave room.
void TFichiersOrdonnes::LitSuivant() {
  std::shared_ptr<TTravail> travail;
  {
    const std::lock_guard<TVerrouAdaptatif> garde(verrou_);
    while (!aLire_.empty() && (aLire_.front()->oublie || aLire_.front()->commence))
      aLire_.pop_front();
    if (aLire_.empty()) return;
    if (lusEnAvance_ >= enAvance_ || octetsLus_ >= octetsEnAvance_) {
      ++enSommeil_;  // Prend asks again
      return;
    }
    ++lusEnAvance_;
    travail = std::move(aLire_.front());
    aLire_.pop_front();
    travail->commence = true;
  }
  {
    const TPassage passage(porte_);
    Lit(*travail);
  }
  const std::size_t octets = OctetsDe(travail->resultat.entrees);
  {
    const std::lock_guard<TVerrouAdaptatif> garde(verrou_);
    travail->fini = true;
    if (!travail->oublie) {
      travail->octets = octets;
      octetsLus_ += octets;
    }
  }
  fini_.notify_all();
}

// The extractor itself, into the file's own buffer; whatever it throws is
// kept to be thrown again in walk order.
void TFichiersOrdonnes::Lit(TTravail& travail) {
  TResultat& resultat = travail.resultat;
  TTamponEntrees tampon(resultat.entrees, octetsEnAvance_);
  TEtiquetteMuette compte, derniere;
  try {
    AnalyseFichier(resultat.chemin, ouvreur_, tampon, compte, derniere);
  } catch (...) {
    resultat.echec = std::current_exception();
  }
}

}  // namespace vorsil::outil
