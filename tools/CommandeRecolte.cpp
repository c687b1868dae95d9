#include "CommandeRecolte.h"

#include <memory>
#include <new>
#include <optional>
#include <stdexcept>

#include "Console.h"
#include "EListageEchoue.h"
#include "EListeErreur.h"
#include "Echappement.h"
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
constexpr int kSortieStandard = 1;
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

// Runs the harvest `r` asks for into `liste`, as Parcourt says.
bool Recolte(const TReglagesRecolte& r, ISystemeListage& listage, TListeEcrite& liste) {
  auto ouvreur = OuvreurFichiersHote();
  TProgression progression(ErreurEstTerminal(), ErreurObeitEchappements());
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

// The harvest written to the descriptor `fd` (standard output, or the one
// that -o names) as it goes; false after printing why it failed. A reader
// that closes the output early has what it wanted: the harvest stops
// there, quietly, and succeeds.
bool RecolteSurDescripteur(const TReglagesRecolte& r, ISystemeListage& listage, int fd) {
  bool ecrit = true;
  bool lecteurParti = false;
  const bool terminal = fd == kSortieStandard && SortieEstTerminal();
  TListeEcrite liste([&](std::string_view octets) {
    // On a terminal, controls are escaped; the entries hold no CR nor LF,
    // so those are the line ends and stay. (A UTF-8 character cut by the
    // end of a block shows its second half escaped, never unescaped.)
    ecrit = terminal ? EcritEntrees(fd, ControlesEchappes(octets, LectureDesEntrees(), true))
                     : systeme::EcritDescripteur(fd, octets);
    if (!ecrit) lecteurParti = SortieFermeeParSonLecteur();
    return ecrit;
  });
  const bool recolte = Recolte(r, listage, liste);
  if (ecrit && liste.Vide()) return recolte;
  if (lecteurParti) return true;
  AfficheErreur(messages::kEnregistrementFlux);
  return false;
}

// What became of a harvest written to a file: saved; not saved, the file
// as it was, before the harvest began (nothing to add) or after it; or a
// copy holds the old bytes.
enum class TBilan { kEnregistree, kNonOuverte, kNonEnregistree, kCopieGardee };

// The harvest fed to the save of `sortie` as it goes; the save is made
// only when the harvest is complete, and abandoned otherwise (the file as
// it was). Prints the failure, and the copy an interrupted earlier save
// left.
TBilan EnregistreRecolte(const TReglagesRecolte& r, ISystemeListage& listage) {
  const std::string& sortie = r.sortie;
  std::unique_ptr<systeme::IEcritureListe> fichier;
  try {
    fichier = systeme::OuvreEcriture(sortie);
  } catch (const EListeErreur& erreur) {
    AfficheErreur(erreur);
    return TBilan::kNonOuverte;
  }
  try {
    bool ecrit = true;
    TListeEcrite liste([&](std::string_view octets) {
      try {
        fichier->Ecrit(octets);
        return true;
      } catch (const EListeErreur&) {
        ecrit = false;  // every later call fails the same: Termine says why
        return false;
      }
    });
    const bool recolte = Recolte(r, listage, liste);
    if (recolte || !ecrit) liste.Vide();
    if (!recolte && ecrit) {
      fichier.reset();  // abandoned: the file as it was
      return TBilan::kNonEnregistree;
    }
    fichier->Termine();
    const std::string copie = fichier->CopieInterrompue();
    if (!copie.empty()) AfficheErreur(messages::kCopieInterrompue, copie);
    return recolte ? TBilan::kEnregistree : TBilan::kNonEnregistree;
  } catch (const EListeErreur& erreur) {
    fichier.reset();  // abandoned: the file as it was
    AfficheErreur(erreur);
    return erreur.Texte() == messages::kCopieGardee ? TBilan::kCopieGardee
                                                    : TBilan::kNonEnregistree;
  }
}

// The harvest written to the list file `sortie`: only a complete harvest
// replaces it. False after printing why it failed and, when the file is as
// it was, that the list was not saved.
bool RecolteDansFichier(const TReglagesRecolte& r, ISystemeListage& listage) {
  const TBilan bilan = EnregistreRecolte(r, listage);
  if (bilan == TBilan::kNonEnregistree) AfficheErreur(messages::kListeNonEnregistree, r.sortie);
  return bilan == TBilan::kEnregistree;
}

}  // namespace

int CommandeRecolte(const TReglagesRecolte& reglages) {
  auto listage = SystemeListageHote();
  if (!DossierValable(reglages.dossier, *listage)) return 2;
  std::optional<int> fd = systeme::DescripteurNomme(reglages.sortie);
  if (reglages.sortie.empty() || reglages.sortie == "-") fd = kSortieStandard;
  const bool reussi =
      fd ? RecolteSurDescripteur(reglages, *listage, *fd) : RecolteDansFichier(reglages, *listage);
  return reussi ? 0 : 1;
}

}  // namespace vorsil::outil
