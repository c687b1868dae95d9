#include "CommandeRecherche.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <unordered_set>

#include "Console.h"
#include "Declaration.h"
#include "EListeErreur.h"
#include "Echappement.h"
#include "EntreeJson.h"
#include "FichierSysteme.h"
#include "Messages.h"
#include "Octets.h"
#include "PartiesEntree.h"
#include "Programme.h"
#include "Recherche.h"
#include "Sortie.h"

namespace vorsil::outil {

namespace {

constexpr std::size_t kTailleSortie = 1u << 16;
constexpr std::string_view kNomVide = "Nom de fichier vide";
constexpr std::string_view kAucuneListe =
    "Aucune liste pr\xE9"
    "par\xE9"
    "e dans le dossier du programme : ";
constexpr std::string_view kNommezListe =
    "nommez le FICHIER de la liste, ou - pour lire l'entr\xE9"
    "e standard";
constexpr std::string_view kDebutCouleur = "\x1b[1;31m";
constexpr std::string_view kFinCouleur = "\x1b[0m";

// Thrown when the reader of standard output has closed it: the search
// stops there.
struct ELecteurParti {};

// The list file to read, "-" for standard input; none after printing why
// there is none.
std::optional<std::string> SourceDeLaListe(const TReglagesRecherche& reglages) {
  if (reglages.fichier) {
    if (!reglages.fichier->empty()) return *reglages.fichier;
    AfficheErreur(kNomVide);
    return std::nullopt;
  }
  if (!EntreeEstTerminal()) return std::string("-");
  const std::string preparee = ListePreparee();
  std::error_code erreur;
  if (!preparee.empty() && std::filesystem::exists(preparee, erreur)) return preparee;
  AfficheErreur(kAucuneListe, preparee);
  AfficheErreur(kNommezListe);
  return std::nullopt;
}

std::unique_ptr<systeme::IFluxLu> OuvreListe(const std::string& fichier) {
  if (fichier == "-") return systeme::EntreeStandard();
  return systeme::OuvreListe(fichier);
}

// Whether colour is on for the entries printed on standard output.
bool Colorie(TCouleur couleur) {
  if (couleur != TCouleur::kAuto) return couleur == TCouleur::kToujours;
  const char* sans = std::getenv("NO_COLOR");
  return (sans == nullptr || *sans == '\0') && SortieEnCouleur();
}

// Gathers the printed lines into blocks for standard output; a line longer
// than a block goes out whole, without being copied. The lines are the
// list's bytes (`octetsListe`: entries, unit names) or UTF-8 (JSON).
class TSortieTrouvees {
 public:
  explicit TSortieTrouvees(bool octetsListe) : octetsListe_(octetsListe) {
    tampon_.reserve(kTailleSortie);
  }
  // Appends `ligne` and a LF; throws ELecteurParti once the reader left.
  void Ajoute(std::string_view ligne) {
    if (ligne.size() >= kTailleSortie) {
      Vide();
      Ecrit(ligne);
    } else {
      tampon_.append(ligne);
    }
    tampon_ += '\n';
    if (tampon_.size() >= kTailleSortie) Vide();
  }
  // Writes what is left; false when any write failed but for a reader
  // that left.
  bool Termine() {
    try {
      Vide();
    } catch (const ELecteurParti&) {
    }
    return ecrit_ || parti_;
  }
  bool LecteurParti() const { return parti_; }

 private:
  void Vide() {
    Ecrit(tampon_);
    tampon_.clear();
  }
  void Ecrit(std::string_view octets) {
    if (!ecrit_ || parti_ || EcritBloc(octets)) return;
    if (SortieFermeeParSonLecteur()) {
      parti_ = true;
      throw ELecteurParti{};
    }
    ecrit_ = false;
  }

  bool EcritBloc(std::string_view octets) const {
    return octetsListe_ ? EcritEntrees(1, octets)
                        : systeme::EcritSortie(systeme::TSortie::kStandard, octets);
  }

  const bool octetsListe_;
  std::string tampon_;
  bool ecrit_ = true;
  bool parti_ = false;
};

// Turns each entry the search found into what the settings print.
class TTrouvees {
 public:
  TTrouvees(const TReglagesRecherche& reglages, const TRecherche& recherche,
            TSortieTrouvees& sortie)
      : reglages_(reglages),
        recherche_(recherche),
        sortie_(sortie),
        motPlie_(PlieTexte(reglages.texte)),
        couleur_(reglages.forme == TFormeRecherche::kEntrees && Colorie(reglages.couleur)),
        terminal_(SortieEstTerminal()) {}

  void Trouve(std::string_view entree) {
    const auto parties = PartiesEntree(entree);
    if (reglages_.mot && !Declare(parties)) return;
    trouve_ = true;
    switch (reglages_.forme) {
      case TFormeRecherche::kEntrees:
        if (couleur_) {
          sortie_.Ajoute(Surligne(entree));
        } else {
          AjouteTelQuel(entree);
        }
        break;
      case TFormeRecherche::kUnites:
        if (parties && unites_.emplace(parties->unite).second) AjouteTelQuel(parties->unite);
        break;
      case TFormeRecherche::kJson:
        sortie_.Ajoute(EntreeJson(entree));
        break;
    }
  }
  bool ATrouve() const { return trouve_; }

 private:
  // The list's bytes as a terminal may show them: controls escaped.
  static std::string Montre(std::string_view octets) {
    return ControlesEchappes(octets, LectureDesEntrees());
  }

  // Prints the list's bytes `octets`: escaped on a terminal, else as they
  // are, without a copy (a matching line can be as long as the list).
  void AjouteTelQuel(std::string_view octets) {
    if (terminal_) {
      sortie_.Ajoute(Montre(octets));
    } else {
      sortie_.Ajoute(octets);
    }
  }

  // A piece of an entry as printed: on a terminal, controls escaped.
  void AjoutePiece(std::string& ligne, std::string_view piece) const {
    if (terminal_) {
      ligne += Montre(piece);
    } else {
      ligne.append(piece);
    }
  }

  // Whether the entry declares the routine named by the search text.
  bool Declare(const std::optional<TPartiesEntree>& parties) const {
    if (!parties) return false;
    const auto declaration = LitDeclaration(parties->declaration);
    return declaration && PlieTexte(declaration->nom) == motPlie_;
  }

  // The entry with every occurrence of the search text coloured:
  // occurrences that overlap (aa in xaaay) are one coloured run.
  std::string Surligne(std::string_view entree) const {
    std::string ligne;
    std::size_t avant = 0;
    for (std::size_t i = recherche_.Position(entree, 0); i != std::string_view::npos;) {
      std::size_t fin = i + recherche_.Taille();
      std::size_t suivante = recherche_.Position(entree, i + 1);
      while (suivante != std::string_view::npos && suivante < fin) {
        fin = suivante + recherche_.Taille();
        suivante = recherche_.Position(entree, suivante + 1);
      }
      AjoutePiece(ligne, entree.substr(avant, i - avant));
      ligne += kDebutCouleur;
      AjoutePiece(ligne, entree.substr(i, fin - i));
      ligne += kFinCouleur;
      avant = fin;
      i = suivante;
    }
    AjoutePiece(ligne, entree.substr(avant));
    return ligne;
  }

  const TReglagesRecherche& reglages_;
  const TRecherche& recherche_;
  TSortieTrouvees& sortie_;
  const std::string motPlie_;
  const bool couleur_;
  // Standard output is a terminal: the list's bytes are escaped.
  const bool terminal_;
  // The unit names printed so far.
  std::unordered_set<std::string> unites_;
  bool trouve_ = false;
};

// Runs the search; 0, 1 or 2 as CommandeRecherche, the output not yet
// checked.
int Cherche(const TReglagesRecherche& reglages, const std::string& fichier,
            TSortieTrouvees& sortie) {
  try {
    const auto flux = OuvreListe(fichier);
    const TRecherche recherche(reglages.texte);
    TTrouvees trouvees(reglages, recherche, sortie);
    auto lire = [&flux](char* tampon, std::size_t taille) { return flux->Lit(tampon, taille); };
    auto trouve = [&trouvees](std::string_view entree) { trouvees.Trouve(entree); };
    recherche.ParcourtFlux(lire, trouve);
    return trouvees.ATrouve() ? 0 : 1;
  } catch (const ELecteurParti&) {
    return 0;
  } catch (const EListeErreur& erreur) {
    AfficheErreur(erreur);
  } catch (const std::bad_alloc&) {
    AfficheErreur(messages::kMemoireInsuffisante);
  }
  return 2;
}

}  // namespace

int CommandeRecherche(const TReglagesRecherche& reglages) {
  const std::optional<std::string> fichier = SourceDeLaListe(reglages);
  if (!fichier) return 2;
  TSortieTrouvees sortie(reglages.forme != TFormeRecherche::kJson);
  const int code = Cherche(reglages, *fichier, sortie);
  if (!sortie.Termine()) {
    AfficheErreur(messages::kEnregistrementFlux);
    return 2;
  }
  return sortie.LecteurParti() ? 0 : code;
}

}  // namespace vorsil::outil
