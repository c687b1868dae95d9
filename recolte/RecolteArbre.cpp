#include "RecolteArbre.h"

#include <algorithm>
#include <new>
#include <string_view>

#include "ArbreAnticipe.h"
#include "PoolTravail.h"
#include "PorteRessources.h"
#include "ReglagesRecolte.h"
#include "ScruteDossier.h"

namespace vorsil::outil {

namespace {

// Folders read ahead of the walk and not yet walked, at most.
constexpr std::size_t kDossiersEnAvance = 1024;
// Files read ahead and not yet appended, at most, per thread; and the
// bytes their entries may hold before no thread starts another.
constexpr std::size_t kLusEnAvanceParTravail = 256;
constexpr std::size_t kOctetsEnAvance = std::size_t{32} << 20;

// A list that passes over its first `saut` entries, appending the others
// to `liste`.
class TListeSautee : public IListeOperations {
 public:
  TListeSautee(IListeOperations& liste, std::size_t saut) : liste_(liste), saut_(saut) {}
  void BeginUpdate() override { liste_.BeginUpdate(); }
  void EndUpdate() override { liste_.EndUpdate(); }
  void Append(std::string_view entree) override { AppendParties(entree, {}); }
  void AppendParties(std::string_view debut, std::string_view suite) override {
    if (saut_ > 0)
      --saut_;
    else
      liste_.AppendParties(debut, suite);
  }
  std::size_t Count() const override { return liste_.Count(); }

 private:
  IListeOperations& liste_;
  std::size_t saut_;
};

void Regle(TScruteDossier& scrute, const std::string& dossier) {
  scrute.Dossier = dossier;
  RegleRecolte(scrute);
}

void RecolteSequentielle(const std::string& dossier, TContexteRecolte& c) {
  TScruteDossier scrute(c.systeme);
  Regle(scrute, dossier);
  scrute.Filtre = c.filtre;
  scrute.OnFichier = [&](TScruteDossier&, std::string nom) {
    if (c.AvantFichier) c.AvantFichier(nom);
    c.regle(nom, c.ouvreur, c.liste, c.compte, c.derniere);
  };
  scrute.Execute();
}

// The walk on this thread, with `pool`'s threads reading ahead of it.
void RecolteParallele(const std::string& dossier, TPoolTravail& pool, TPorteRessources& porte,
                      TContexteRecolte& c) {
  const std::size_t travaux = pool.Fils();
  TArbreAnticipe arbre(c, pool, porte,
                       {kLusEnAvanceParTravail * travaux, kOctetsEnAvance, kDossiersEnAvance});
  arbre.Parcourt(dossier);
}

// The harvest on several threads; false when memory ran short on this
// thread, the threads then stopped and joined.
bool RecolteSurPlusieursFils(const std::string& dossier, unsigned travaux, TContexteRecolte& c) {
  TPorteRessources porte;  // outlives the pool's threads
  TPoolTravail pool(travaux);
  if (pool.Fils() == 0) return false;  // no thread granted
  try {
    RecolteParallele(dossier, pool, porte, c);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace

void RecolteArbre(const std::string& dossier, unsigned travaux, TContexteRecolte& contexte) {
  if (travaux <= 1) {
    RecolteSequentielle(dossier, contexte);
    return;
  }
  const std::size_t avant = contexte.liste.Count();
  if (RecolteSurPlusieursFils(dossier, travaux, contexte)) return;
  // Walked again on this thread alone, past the entries already appended:
  // those are the first ones of the same walk.
  TListeSautee suite(contexte.liste, contexte.liste.Count() - avant);
  TContexteRecolte seul{contexte.systeme,  contexte.ouvreur,      suite,          contexte.compte,
                        contexte.derniere, contexte.AvantFichier, contexte.regle, contexte.filtre};
  RecolteSequentielle(dossier, seul);
}

}  // namespace vorsil::outil
