#include "LectureAnticipee.h"

#include <new>

#include "AnalyseFichier.h"
#include "EInOutError.h"
#include "EtiquetteMuette.h"
#include "ReglagesRecolte.h"
#include "ReglesParcours.h"

namespace vorsil::outil {

namespace {

// A folder's file pass is the one pattern's.
static_assert(kFiltreRecolte.find(';') == std::string_view::npos);

std::vector<TEntreeDossier> Vide(IListage& listage) {
  std::vector<TEntreeDossier> entrees;
  TEntreeDossier entree;
  while (listage.Suivant(entree)) entrees.push_back(std::move(entree));
  return entrees;
}

}  // namespace

void TLectureAnticipee::DossierEnAvance(TDossierAnticipe& dossier) {
  try {
    Dossier(dossier, TLecture::kEnAvance);
  } catch (...) {
    // Left unread: the walk reads it, and meets the failure itself.
  }
}

void TLectureAnticipee::DossierIci(TDossierAnticipe& dossier) {
  if (Dossier(dossier, TLecture::kIci)) return;
  const TSeul seul(porte_);
  Dossier(dossier, TLecture::kDefinitive);
}

// Reads `dossier` once: its identity, then both passes, then makes its
// files and subfolders (below the deepest level, none). False, nothing
// made, when the listing lacked descriptors or memory (unless the reading
// is definitive: the failure is then thrown) or, ahead, when its real
// folder was claimed already.
bool TLectureAnticipee::Dossier(TDossierAnticipe& dossier, TLecture lecture) {
  try {
    const std::unique_ptr<IDossierLu> lu = contexte_.systeme.LitDossier(dossier.chemin);
    dossier.identite = lu->Identite();
    if (dossier.identite && !revendications_.Revendique(*dossier.identite) &&
        lecture == TLecture::kEnAvance)
      return false;
    const std::vector<TEntreeDossier> fichiers =
        Vide(*lu->Ouvre(std::string(contexte_.filtre), kMasqueFichiers));
    const std::vector<TEntreeDossier> sous = Vide(*lu->Ouvre("*.*", kMasqueSousDossiers));
    Fait(dossier, fichiers, sous);
  } catch (const EInOutError& erreur) {
    if (lecture == TLecture::kDefinitive || !erreur.ManqueDeRessources()) throw;
    return false;
  } catch (const std::bad_alloc&) {
    if (lecture == TLecture::kDefinitive) throw;
    return false;
  }
  dossier.lu = true;
  return true;
}

// Makes the files and subfolders of `dossier` from its passes; none when
// memory runs short (std::bad_alloc, as the walk's own reading throws it).
void TLectureAnticipee::Fait(TDossierAnticipe& dossier, const std::vector<TEntreeDossier>& fichiers,
                             const std::vector<TEntreeDossier>& sous) {
  std::vector<std::unique_ptr<TFichierAnticipe>> nouveaux;
  nouveaux.reserve(fichiers.size());
  for (const TEntreeDossier& entree : fichiers) {
    if (EstFichierDuParcours(entree))
      nouveaux.push_back(
          std::make_unique<TFichierAnticipe>(dossier.chemin + kSeparateur + entree.nom));
  }
  std::vector<std::unique_ptr<TDossierAnticipe>> nouveauxSous;
  if (!AuDelaDuParcours(dossier.niveau + 1, kProfondeurRecolte)) {
    nouveauxSous.reserve(sous.size());
    for (const TEntreeDossier& entree : sous) {
      if (EstSousDossierDuParcours(entree))
        nouveauxSous.push_back(std::make_unique<TDossierAnticipe>(
            dossier.chemin + kSeparateur + entree.nom, dossier.niveau + 1));
    }
  }
  dossier.fichiers = std::move(nouveaux);
  dossier.sous = std::move(nouveauxSous);
}

void TLectureAnticipee::FichierEnAvance(TFichierAnticipe& fichier) {
  TTamponEntrees tampon(fichier.entrees, limites_.Maximums().octets);
  TEtiquetteMuette compte, derniere;
  try {
    contexte_.regle(fichier.chemin, contexte_.ouvreur, tampon, compte, derniere);
  } catch (...) {
    fichier.echec = std::current_exception();
  }
  fichier.octets = fichier.entrees.Octets();
  limites_.Ajoute(fichier.octets);
}

// When the extractor lacked descriptors or memory before any entry, it
// runs again with every worker held out of the gate, holding what the
// one-thread harvest holds.
void TLectureAnticipee::FichierIci(const std::string& chemin) {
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

}  // namespace vorsil::outil
