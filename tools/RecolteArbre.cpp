#include "RecolteArbre.h"

#include <algorithm>
#include <new>
#include <string_view>

#include "EInOutError.h"
#include "FichiersOrdonnes.h"
#include "ListageAnticipe.h"
#include "LotOuvert.h"
#include "PoolTravail.h"
#include "PorteRessources.h"
#include "ReglagesRecolte.h"
#include "ScruteDossier.h"

namespace vorsil::outil {

namespace {

// Folders listed ahead of the walk, and files given to the threads and
// not yet appended, at most (per thread for the files).
constexpr std::size_t kDossiersEnAvance = 1024;
constexpr std::size_t kFichiersParTravail = 32;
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
  TScruteDossier scrute(c.Systeme);
  Regle(scrute, dossier);
  scrute.OnFichier = [&](TScruteDossier&, std::string nom) {
    if (c.AvantFichier) c.AvantFichier(nom);
    AnalyseFichier(nom, c.Ouvreur, c.Liste, c.Compte, c.Derniere);
  };
  scrute.Execute();
}

// The extractor on this thread, straight into the list. When it lacked
// descriptors or memory before any entry, it runs again with every worker
// held out of `porte`, holding what the one-thread harvest holds.
void LitIci(const std::string& chemin, TContexteRecolte& c, TPorteRessources& porte) {
  const std::size_t avant = c.Liste.Count();
  try {
    AnalyseFichier(chemin, c.Ouvreur, c.Liste, c.Compte, c.Derniere);
    return;
  } catch (const EInOutError& erreur) {
    if (!erreur.ManqueDeRessources() || c.Liste.Count() != avant) throw;
  } catch (const std::bad_alloc&) {
    if (c.Liste.Count() != avant) throw;
  }
  const TSeul seul(porte);
  AnalyseFichier(chemin, c.Ouvreur, c.Liste, c.Compte, c.Derniere);
}

// Appends one file's entries as the extractor would have, then throws what
// it threw; a file handed back unread is read here.
void Applique(TFichiersOrdonnes::TResultat resultat, TContexteRecolte& c, TPorteRessources& porte) {
  if (c.AvantFichier) c.AvantFichier(resultat.Chemin);
  if (resultat.ALire) {
    LitIci(resultat.Chemin, c, porte);
    return;
  }
  {
    const TLotOuvert lot(c.Liste);
    for (std::size_t i = 0; i < resultat.Entrees.size(); ++i)
      AjouteEntree(resultat.Entrees[i], {}, c.Liste, c.Compte, c.Derniere);
  }
  if (resultat.Echec) std::rethrow_exception(resultat.Echec);
}

// The walk on this thread, with `pool`'s threads listing and reading ahead.
void RecolteParallele(const std::string& dossier, TPoolTravail& pool, TPorteRessources& porte,
                      TContexteRecolte& c) {
  const unsigned travaux = pool.Fils();
  const std::size_t fenetre = kFichiersParTravail * travaux;
  TFichiersOrdonnes fichiers(c.Ouvreur, pool, porte, kLusEnAvanceParTravail * travaux,
                             kOctetsEnAvance);
  TListageAnticipe listage(
      c.Systeme, pool, porte,
      // the listings the scanner opens in each folder:
      // the file pass of the one pattern, the subfolder pass
      {{std::string(kFiltreRecolte), kMasqueFichiers}, {"*.*", kMasqueSousDossiers}},
      kDossiersEnAvance, &fichiers);
  const TArretPool arret(pool);  // before `listage` and `fichiers` go

  TScruteDossier scrute(listage);
  Regle(scrute, dossier);
  scrute.OnFichier = [&](TScruteDossier&, std::string nom) {
    fichiers.Donne(std::move(nom));
    while (fichiers.EnAttente() >= fenetre || fichiers.PremierLu())
      Applique(fichiers.Prend(), c, porte);
  };
  scrute.Execute();
  while (fichiers.EnAttente() > 0) Applique(fichiers.Prend(), c, porte);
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
  const std::size_t avant = contexte.Liste.Count();
  if (RecolteSurPlusieursFils(dossier, travaux, contexte)) return;
  // Walked again on this thread alone, past the entries already appended:
  // those are the first ones of the same walk.
  TListeSautee suite(contexte.Liste, contexte.Liste.Count() - avant);
  TContexteRecolte seul{contexte.Systeme, contexte.Ouvreur,  suite,
                        contexte.Compte,  contexte.Derniere, contexte.AvantFichier};
  RecolteSequentielle(dossier, seul);
}

}  // namespace vorsil::outil
