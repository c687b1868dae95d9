#include "CommandeRecolte.h"

#include <unistd.h>

#include <stdexcept>

#include "EListeErreur.h"
#include "EtiquetteMuette.h"
#include "FichierListe.h"
#include "ListeApi.h"
#include "Messages.h"
#include "Plateforme.h"
#include "Progression.h"
#include "RecolteArbre.h"
#include "ReglagesRecolte.h"
#include "Sortie.h"

namespace vorsil::outil {

namespace {

// Runs the walk; returns false after printing the failure that ended it.
bool Recolte(const std::string& dossier, TListeApi& liste, unsigned travaux) {
  auto listage = SystemeListageHote();
  auto ouvreur = OuvreurFichiersHote();
  TProgression progression(::isatty(STDERR_FILENO) == 1);
  TEtiquetteMuette derniere;
  std::string courant;
  TContexteRecolte contexte{
      *listage, *ouvreur, liste, progression, derniere, [&](const std::string& nom) {
        courant = nom;
        progression.Fichier(nom);
      }};
  try {
    RecolteArbre(dossier, travaux, contexte);
    progression.Termine();
    return true;
  } catch (const std::runtime_error& erreur) {
    progression.Termine();
    AfficheErreur(courant + ": " + erreur.what());
    return false;
  }
}

// Writes the list file; false after printing why it failed.
bool Ecrit(const TListeApi& liste, const std::string& sortie) {
  if (sortie.empty()) {
    if (EcritTout(STDOUT_FILENO, liste.Text())) return true;
    AfficheErreur(messages::kEnregistrementFlux);
    return false;
  }
  try {
    SauveListe(liste, sortie);
    return true;
  } catch (const EListeErreur& erreur) {
    AfficheErreur(erreur.what());
    return false;
  }
}

}  // namespace

int CommandeRecolte(const std::string& dossier, const std::string& sortie, unsigned travaux) {
  TListeApi liste;
  const bool recolte = Recolte(dossier, liste, travaux);
  const bool ecrit = Ecrit(liste, sortie);
  return recolte && ecrit ? 0 : 1;
}

}  // namespace vorsil::outil
