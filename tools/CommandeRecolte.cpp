#include "CommandeRecolte.h"

#include <new>
#include <stdexcept>

#include "Console.h"
#include "EListeErreur.h"
#include "EtiquetteMuette.h"
#include "FichierSysteme.h"
#include "ListeEcrite.h"
#include "ListeSansDoublons.h"
#include "Messages.h"
#include "Plateforme.h"
#include "Progression.h"
#include "RecolteArbre.h"
#include "RecolteComplete.h"
#include "ReglagesRecolte.h"
#include "Sortie.h"

namespace vorsil::outil {

namespace {

constexpr std::string_view kDossierVide = "Nom de dossier vide";
constexpr std::string_view kDossierIntrouvable = "Dossier introuvable : ";
constexpr std::string_view kInclusionIntrouvable = "fichier inclus introuvable : ";
constexpr std::string_view kInclusionEnBoucle = "fichier inclus en boucle, pass\xE9 : ";

// The walk's file pass is one pattern.
static_assert(TRecolteComplete::kFiltre.find(';') == std::string_view::npos);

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

// Prints a warning of the complete harvest, the status line erased first.
void Avertit(std::string_view avertissement, TProgression& progression) {
  TRecolteComplete::TAvertissement genre;
  std::string_view unite, nom;
  if (!TRecolteComplete::EstAvertissement(avertissement, genre, unite, nom)) return;
  progression.Termine();
  AfficheErreurFichier(unite,
                       genre == TRecolteComplete::TAvertissement::kBoucle ? kInclusionEnBoucle
                                                                          : kInclusionIntrouvable,
                       nom);
}

// Runs the walk of `contexte` (its list, rule and pattern set); returns
// false after printing the failure that ended it, or, when a write
// failed, for the caller to say why.
bool Parcourt(const TReglagesRecolte& r, TContexteRecolte& contexte, TProgression& progression,
              const std::string& courant) {
  try {
    RecolteArbre(r.dossier, r.travaux, contexte);
    progression.Termine();
    return true;
  } catch (const EEcritureEchouee&) {
    progression.Termine();  // the caller says why the write failed
  } catch (const std::runtime_error& erreur) {
    progression.Termine();
    AfficheErreurFichier(courant, erreur.what());
  } catch (const std::bad_alloc&) {
    progression.Termine();
    AfficheErreur(messages::kMemoireInsuffisante);
  }
  return false;
}

// Runs the harvest `r` asks for into `liste`, as Parcourt says.
bool Recolte(const TReglagesRecolte& r, ISystemeListage& listage, TListeEcrite& liste) {
  auto ouvreur = OuvreurFichiersHote();
  TProgression progression(ErreurEstTerminal());
  TEtiquetteMuette derniere;
  std::string courant;
  TContexteRecolte contexte{
      listage, *ouvreur, liste, progression, derniere, [&](const std::string& nom) {
        courant = nom;
        progression.Fichier(nom);
      }};
  if (!r.complete) return Parcourt(r, contexte, progression, courant);
  TRecolteComplete regle(r.inclusions, r.dossier, listage);
  TListeSansDoublons sansDoublons(
      liste, [&](std::string_view avertissement) { Avertit(avertissement, progression); });
  TContexteRecolte complet{listage,
                           *ouvreur,
                           sansDoublons,
                           progression,
                           derniere,
                           contexte.AvantFichier,
                           [&](const std::string& chemin, IOuvreurFichiers& o, IListeOperations& l,
                               IEtiquette& c, IEtiquette& d) { regle.Analyse(chemin, o, l, c, d); },
                           TRecolteComplete::kFiltre};
  return Parcourt(r, complet, progression, courant);
}

// The harvest written to standard output as it goes; false after printing
// why it failed. A reader that closes the output early has what it wanted:
// the harvest stops there, quietly, and succeeds.
bool RecolteSurSortie(const TReglagesRecolte& r, ISystemeListage& listage) {
  bool ecrit = true;
  bool lecteurParti = false;
  TListeEcrite liste([&](std::string_view octets) {
    ecrit = systeme::EcritSortie(systeme::TSortie::kStandard, octets);
    if (!ecrit) lecteurParti = SortieFermeeParSonLecteur();
    return ecrit;
  });
  const bool recolte = Recolte(r, listage, liste);
  if (ecrit && liste.Vide()) return recolte;
  if (lecteurParti) return true;
  AfficheErreur(messages::kEnregistrementFlux);
  return false;
}

// The harvest written to the list file `sortie` as it goes, through the
// save fed in pieces (a temporary file renamed at the end, or a rewrite in
// place that keeps the old bytes until it is done); the entries before a
// failure are saved all the same. False after printing why it failed.
bool RecolteDansFichier(const TReglagesRecolte& r, ISystemeListage& listage) {
  try {
    const auto fichier = systeme::OuvreEcriture(r.sortie);
    TListeEcrite liste([&](std::string_view octets) {
      try {
        fichier->Ecrit(octets);
        return true;
      } catch (const EListeErreur&) {
        return false;  // every later call fails the same: Termine says why
      }
    });
    const bool recolte = Recolte(r, listage, liste);
    liste.Vide();
    fichier->Termine();
    return recolte;
  } catch (const EListeErreur& erreur) {
    AfficheErreur(erreur);
    return false;
  }
}

}  // namespace

int CommandeRecolte(const TReglagesRecolte& reglages) {
  auto listage = SystemeListageHote();
  if (!DossierValable(reglages.dossier, *listage)) return 2;
  const bool reussi = reglages.sortie.empty() || reglages.sortie == "-"
                          ? RecolteSurSortie(reglages, *listage)
                          : RecolteDansFichier(reglages, *listage);
  return reussi ? 0 : 1;
}

}  // namespace vorsil::outil
