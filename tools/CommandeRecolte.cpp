#include "CommandeRecolte.h"

#include <new>
#include <stdexcept>

#include "Console.h"
#include "EListageEchoue.h"
#include "EListeErreur.h"
#include "EtiquetteMuette.h"
#include "FichierSysteme.h"
#include "ListeEcrite.h"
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

// Runs the walk into `liste`; returns false after printing the failure that
// ended it, or, when a write failed, for the caller to say why.
bool Recolte(const std::string& dossier, ISystemeListage& listage, TListeEcrite& liste,
             unsigned travaux) {
  auto ouvreur = OuvreurFichiersHote();
  TProgression progression(ErreurEstTerminal());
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
  } catch (const EEcritureEchouee&) {
    progression.Termine();  // the caller says why the write failed
  } catch (const EListageEchoue& erreur) {
    progression.Termine();
    AfficheErreurFichier(erreur.Dossier(), erreur.what());
  } catch (const std::runtime_error& erreur) {
    progression.Termine();
    AfficheErreurFichier(courant, erreur.what());
  } catch (const std::bad_alloc&) {
    progression.Termine();
    AfficheErreur(messages::kMemoireInsuffisante);
  }
  return false;
}

// The harvest written to standard output as it goes; false after printing
// why it failed. A reader that closes the output early has what it wanted:
// the harvest stops there, quietly, and succeeds.
bool RecolteSurSortie(const std::string& dossier, ISystemeListage& listage, unsigned travaux) {
  bool ecrit = true;
  bool lecteurParti = false;
  TListeEcrite liste([&](std::string_view octets) {
    ecrit = systeme::EcritSortie(systeme::TSortie::kStandard, octets);
    if (!ecrit) lecteurParti = SortieFermeeParSonLecteur();
    return ecrit;
  });
  const bool recolte = Recolte(dossier, listage, liste, travaux);
  if (ecrit && liste.Vide()) return recolte;
  if (lecteurParti) return true;
  AfficheErreur(messages::kEnregistrementFlux);
  return false;
}

// The harvest written to the list file `sortie` as it goes, through the
// save fed in pieces (a temporary file renamed at the end, or a rewrite in
// place that keeps the old bytes until it is done); the entries before a
// failure are saved all the same. False after printing why it failed.
bool RecolteDansFichier(const std::string& dossier, ISystemeListage& listage,
                        const std::string& sortie, unsigned travaux) {
  try {
    const auto fichier = systeme::OuvreEcriture(sortie);
    TListeEcrite liste([&](std::string_view octets) {
      try {
        fichier->Ecrit(octets);
        return true;
      } catch (const EListeErreur&) {
        return false;  // every later call fails the same: Termine says why
      }
    });
    const bool recolte = Recolte(dossier, listage, liste, travaux);
    liste.Vide();
    fichier->Termine();
    return recolte;
  } catch (const EListeErreur& erreur) {
    AfficheErreur(erreur);
    return false;
  }
}

}  // namespace

int CommandeRecolte(const std::string& dossier, const std::string& sortie, unsigned travaux) {
  auto listage = SystemeListageHote();
  if (!DossierValable(dossier, *listage)) return 2;
  const bool reussi = sortie.empty() || sortie == "-"
                          ? RecolteSurSortie(dossier, *listage, travaux)
                          : RecolteDansFichier(dossier, *listage, sortie, travaux);
  return reussi ? 0 : 1;
}

}  // namespace vorsil::outil
