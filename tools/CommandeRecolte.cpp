#include "CommandeRecolte.h"

#include <new>
#include <stdexcept>

#include "AnalyseFichier.h"
#include "EListeErreur.h"
#include "FichierListe.h"
#include "FichierSysteme.h"
#include "ListeApi.h"
#include "Messages.h"
#include "Plateforme.h"
#include "Progression.h"
#include "ScruteDossier.h"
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
bool Recolte(const std::string& dossier, ISystemeListage& listage, TListeApi& liste) {
  auto ouvreur = OuvreurFichiersHote();
  TProgression progression(systeme::EstTerminal(systeme::TSortie::Erreur));
  TEtiquetteMuette derniere;
  TScruteDossier scrute(listage);
  scrute.Dossier = dossier;
  scrute.Filtre = "*.pas";
  scrute.SousDossier = true;
  scrute.MaxPenetration = 10000;
  std::string courant;
  scrute.OnFichier = [&](TScruteDossier&, std::string nom) {
    courant = nom;
    progression.Fichier(nom);
    AnalyseFichier(nom, *ouvreur, liste, progression, derniere);
  };
  try {
    scrute.Execute();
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

int CommandeRecolte(const std::string& dossier, const std::string& sortie) {
  auto listage = SystemeListageHote();
  if (!DossierValable(dossier, *listage)) return 2;
  TListeApi liste;
  const bool recolte = Recolte(dossier, *listage, liste);
  const bool ecrit = Ecrit(liste, sortie);
  return recolte && ecrit ? 0 : 1;
}

}  // namespace vorsil::outil
