#include "AnalyseFichier.h"

#include "Chemins.h"
#include "LecteurLignes.h"
#include "LotOuvert.h"
#include "Octets.h"

namespace vorsil {

namespace {

bool CommencePar(std::string_view ligne, std::string_view debut) {
  return ligne.size() >= debut.size() && ligne.compare(0, debut.size(), debut) == 0;
}

// Skips to the line that begins with "implementation"; false at the end.
// Only lines that contain the word can begin with it.
bool ChercheImplementation(TLecteurLignes& lignes) {
  std::string_view ligne;
  while (lignes.LigneAvec("implementation", ligne)) {
    if (CommencePar(ligne, "implementation")) return true;
  }
  return false;
}

void Recolte(TLecteurLignes& lignes, std::string_view nom, IListeOperations& liste,
             IEtiquette& compte, IEtiquette& derniere) {
  std::string entree = "Unit ";
  entree += nom;
  // An entry is one line: a CR or LF of the name (Linux allows them)
  // is shown as "?".
  MasqueFinsDeLigne(entree.data(), entree.data() + entree.size());
  entree += "; ";
  // Only lines that contain "external" can be declarations.
  std::string_view ligne;
  // The entry goes to the list and the label in two pieces: a long line is
  // never copied for them.
  while (lignes.LigneAvec("external", ligne)) {
    if (EstDeclarationExterne(ligne)) AjouteEntree(entree, ligne, liste, compte, derniere);
  }
}

}  // namespace

void AjouteEntree(std::string_view debut, std::string_view suite, IListeOperations& liste,
                  IEtiquette& compte, IEtiquette& derniere) {
  liste.AppendParties(debut, suite);
  compte.SetText(std::to_string(liste.Count()));
  derniere.SetTextParties(debut, suite);
  compte.Repaint();
  derniere.Repaint();
}

bool EstDeclarationExterne(std::string_view ligne) {
  if (ligne.empty() || (ligne[0] != 'f' && ligne[0] != 'p')) return false;
  if (!CommencePar(ligne, "function") && !CommencePar(ligne, "procedure")) return false;
  return ligne.find("external") != std::string_view::npos;
}

void AnalyseFichier(const std::string& chemin, IOuvreurFichiers& ouvreur, IListeOperations& liste,
                    IEtiquette& compte, IEtiquette& derniere) {
  TLotOuvert lot(liste);
  std::unique_ptr<IFichierLu> fichier = ouvreur.Ouvre(chemin);
  {
    TLecteurLignes lignes(*fichier);
    if (ChercheImplementation(lignes))
      Recolte(lignes, NomDeFichier(chemin), liste, compte, derniere);
  }
  fichier->Ferme();
}

}  // namespace vorsil
