#include "CommandeRecolte.h"

#include <new>
#include <stdexcept>

#include "EListeErreur.h"
#include "EtiquetteMuette.h"
#include "FichierListe.h"
#include "FichierSysteme.h"
#include "ListeApi.h"
#include "Messages.h"
#include "Plateforme.h"
#include "Progression.h"
#include "RecolteArbre.h"
#include "ReglagesRecolte.h"
#include "Sortie.h"

namespace vorsil::outil {

namespace {

constexpr std::string_view kDossierVide = "Nom de dossier vide";
constexpr std::string_view kDossierIntrouvable = "Dossier introuvable : ";

// Whether the harvest can start from `dossier`; prints why not.
bool DossierValable(const std::string& dossier, ISystemeListage& listage) {
  if (dossier.empty()) {
    AfficheErreur(kDossierVide);
    return false;
  }
  if (!listage.Identite(dossier)) {
    AfficheErreur(kDossierIntrouvable, dossier);
    return false;
  }
  return true;
}

// Runs the walk; returns false after printing the failure that ended it.
bool Recolte(const std::string& dossier, ISystemeListage& listage, TListeApi& liste,
             unsigned travaux) {
  auto ouvreur = OuvreurFichiersHote();
  TProgression progression(systeme::EstTerminal(systeme::TSortie::Erreur));
  TEtiquetteMuette derniere;
  std::string courant;
  TContexteRecolte contexte{
      listage, *ouvreur, liste, progression, derniere, [&](const std::string& nom) {
        courant = nom;
        progression.Fichier(nom);
      }};
  try {
    RecolteArbre(dossier, travaux, contexte);
    progression.Termine();
    return true;
  } catch (const std::runtime_error& erreur) {
    progression.Termine();
    AfficheErreurFichier(courant, erreur.what());
  } catch (const std::bad_alloc&) {
    progression.Termine();
    AfficheErreur(messages::kMemoireInsuffisante);
  }
  return false;
}

// Writes the list file; false after printing why it failed.
bool Ecrit(const TListeApi& liste, const std::string& sortie) {
  if (sortie.empty() || sortie == "-") {
    if (systeme::EcritSortie(systeme::TSortie::Standard, liste.Text())) return true;
    if (SortieFermeeParSonLecteur()) return true;  // the reader has what it wanted
    AfficheErreur(messages::kEnregistrementFlux);
    return false;
  }
  try {
    SauveListe(liste, sortie);
    return true;
  } catch (const EListeErreur& erreur) {
    AfficheErreur(erreur);
    return false;
  }
}

}  // namespace

int CommandeRecolte(const std::string& dossier, const std::string& sortie, unsigned travaux) {
  auto listage = SystemeListageHote();
  if (!DossierValable(dossier, *listage)) return 2;
  TListeApi liste;
  const bool recolte = Recolte(dossier, *listage, liste, travaux);
  const bool ecrit = Ecrit(liste, sortie);
  return recolte && ecrit ? 0 : 1;
}

}  // namespace vorsil::outil
