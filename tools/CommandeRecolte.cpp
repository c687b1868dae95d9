#include "CommandeRecolte.h"

#include <memory>
#include <new>
#include <optional>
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
constexpr int kSortieStandard = 1;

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

// The harvest written to the descriptor `fd` (standard output, or the one
// that -o names) as it goes; false after printing why it failed. A reader
// that closes the output early has what it wanted: the harvest stops
// there, quietly, and succeeds.
bool RecolteSurDescripteur(const std::string& dossier, ISystemeListage& listage, unsigned travaux,
                           int fd) {
  bool ecrit = true;
  bool lecteurParti = false;
  TListeEcrite liste([&](std::string_view octets) {
    ecrit = systeme::EcritDescripteur(fd, octets);
    if (!ecrit) lecteurParti = SortieFermeeParSonLecteur();
    return ecrit;
  });
  const bool recolte = Recolte(dossier, listage, liste, travaux);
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
TBilan EnregistreRecolte(const std::string& dossier, ISystemeListage& listage,
                         const std::string& sortie, unsigned travaux) {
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
    const bool recolte = Recolte(dossier, listage, liste, travaux);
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
bool RecolteDansFichier(const std::string& dossier, ISystemeListage& listage,
                        const std::string& sortie, unsigned travaux) {
  const TBilan bilan = EnregistreRecolte(dossier, listage, sortie, travaux);
  if (bilan == TBilan::kNonEnregistree) AfficheErreur(messages::kListeNonEnregistree, sortie);
  return bilan == TBilan::kEnregistree;
}

}  // namespace

int CommandeRecolte(const std::string& dossier, const std::string& sortie, unsigned travaux) {
  auto listage = SystemeListageHote();
  if (!DossierValable(dossier, *listage)) return 2;
  std::optional<int> fd = systeme::DescripteurNomme(sortie);
  if (sortie.empty() || sortie == "-") fd = kSortieStandard;
  const bool reussi = fd ? RecolteSurDescripteur(dossier, *listage, travaux, *fd)
                         : RecolteDansFichier(dossier, *listage, sortie, travaux);
  return reussi ? 0 : 1;
}

}  // namespace vorsil::outil
