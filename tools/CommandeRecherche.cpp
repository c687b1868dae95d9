#include "CommandeRecherche.h"

#include <memory>
#include <new>

#include "EListeErreur.h"
#include "FichierSysteme.h"
#include "Messages.h"
#include "Recherche.h"
#include "Sortie.h"

namespace vorsil::outil {

namespace {

constexpr std::size_t kTailleSortie = 1u << 16;
constexpr std::string_view kNomVide = "Nom de fichier vide";

std::unique_ptr<systeme::IFluxLu> OuvreListe(const std::string& fichier) {
  if (fichier == "-") return systeme::EntreeStandard();
  return systeme::OuvreListe(fichier);
}

// Gathers the matches into blocks for standard output; an entry longer
// than a block goes out whole, without being copied.
class TSortieTrouvees {
 public:
  TSortieTrouvees() { tampon_.reserve(kTailleSortie); }
  void Ajoute(std::string_view entree) {
    if (entree.size() >= kTailleSortie) {
      Vide();
      ecrit_ = ecrit_ && systeme::EcritSortie(systeme::TSortie::Standard, entree);
      tampon_ += '\n';
    } else {
      tampon_.append(entree);
      tampon_ += '\n';
    }
    if (tampon_.size() >= kTailleSortie) Vide();
  }
  // Writes what is left; false when any write failed.
  bool Termine() {
    Vide();
    return ecrit_;
  }

 private:
  void Vide() {
    ecrit_ = ecrit_ && systeme::EcritSortie(systeme::TSortie::Standard, tampon_);
    tampon_.clear();
  }

  std::string tampon_;
  bool ecrit_ = true;
};

// Runs the search; 0, 1 or 2 as CommandeRecherche, the output not yet
// checked.
int Cherche(const std::string& texte, const std::string& fichier, TSortieTrouvees& sortie) {
  try {
    const auto flux = OuvreListe(fichier);
    const TRecherche recherche(texte);
    auto lire = [&flux](char* tampon, std::size_t taille) { return flux->Lit(tampon, taille); };
    auto trouve = [&sortie](std::string_view entree) { sortie.Ajoute(entree); };
    return recherche.ParcourtFlux(lire, trouve) ? 0 : 1;
  } catch (const EListeErreur& erreur) {
    AfficheErreur(erreur);
  } catch (const std::bad_alloc&) {
    AfficheErreur(messages::kMemoireInsuffisante);
  }
  return 2;
}

}  // namespace

int CommandeRecherche(const std::string& texte, const std::string& fichier) {
  if (fichier.empty()) {
    AfficheErreur(kNomVide);
    return 2;
  }
  TSortieTrouvees sortie;
  const int code = Cherche(texte, fichier, sortie);
  if (!sortie.Termine()) {
    AfficheErreur(messages::kEnregistrementFlux);
    return 2;
  }
  return code;
}

}  // namespace vorsil::outil
