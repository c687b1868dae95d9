// vorsil: the harvest and the search of the window, from the command line.

#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CommandeRecherche.h"
#include "CommandeRecolte.h"
#include "Console.h"
#include "FichierSysteme.h"
#include "Messages.h"
#include "ReglagesRecherche.h"
#include "Sortie.h"
#include "Travaux.h"

using namespace vorsil::outil;
namespace systeme = vorsil::systeme;

namespace {

// Prints the usage: asked for (code 0), on standard output, where a
// failed write makes it an error (code 2); otherwise on standard error.
int Aide(int code) {
  if (code != 0) {
    systeme::EcritSortie(systeme::TSortie::kErreur, TexteUsage());
    return code;
  }
  if (systeme::EcritSortie(systeme::TSortie::kStandard, TexteUsage())) return 0;
  if (SortieFermeeParSonLecteur()) return 0;
  AfficheErreur(vorsil::messages::kEnregistrementFlux);
  return 2;
}

// A bad value of --jobs: says which and why, then the usage.
int TravauxIncorrects(const std::string& valeur) {
  AfficheErreur("nombre de travaux incorrect pour --jobs : \xAB " + valeur +
                " \xBB (un entier de 1 \xE0 " + std::to_string(kTravauxMax) + " est attendu)");
  return Aide(2);
}

// Reads `harvest DOSSIER [-o FICHIER] [--jobs N] [--all] [-I DOSSIER]...`;
// after "--" every argument is DOSSIER, before it a word that begins with
// "-" (but "-" itself) is an option, and an unknown one a usage error. The
// include folders (-I, --include) go with --all only.
int Recolte(const std::vector<std::string>& args) {
  TReglagesRecolte reglages;
  std::string& dossier = reglages.dossier;
  std::string& sortie = reglages.sortie;
  bool aDossier = false;
  bool options = true;
  std::optional<unsigned> travaux;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const bool option = options && args[i].size() > 1 && args[i][0] == '-';
    if (option && args[i] == "--") {
      options = false;
    } else if (option && args[i] == "--all") {
      if (reglages.complete) return Aide(2);
      reglages.complete = true;
    } else if (option && (args[i] == "-I" || args[i] == "--include")) {
      if (i + 1 >= args.size() || args[i + 1].empty()) return Aide(2);
      reglages.inclusions.push_back(args[++i]);
    } else if (option && args[i] == "--jobs") {
      if (i + 1 >= args.size() || travaux) return Aide(2);
      travaux = LitTravaux(args[++i]);
      if (!travaux) return TravauxIncorrects(args[i]);
    } else if (option && args[i] == "-o") {
      if (i + 1 >= args.size() || !sortie.empty()) return Aide(2);
      sortie = args[++i];
      if (sortie.empty()) return Aide(2);
    } else if (option || aDossier) {
      return Aide(2);
    } else {
      dossier = args[i];
      aDossier = true;
    }
  }
  if (!aDossier || (!reglages.complete && !reglages.inclusions.empty())) return Aide(2);
  reglages.travaux = travaux ? *travaux : NombreDeCoeurs();
  return CommandeRecolte(reglages);
}

int Recherche(const std::vector<std::string>& args) {
  const std::optional<TReglagesRecherche> reglages = LitReglagesRecherche(args);
  if (!reglages) return Aide(2);
  return CommandeRecherche(*reglages);
}

}  // namespace

int main(int argc, char** argv) {
  systeme::OuvreDescripteursStandard();
  const TConsoleOutil console;
  if (argc < 2) return Aide(2);
  const std::string_view commande = argv[1];
  // Nothing escapes a command: what it did not report itself ends here
  // with its failure code (harvest 1, otherwise 2).
  try {
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (commande == "-h" || commande == "--help") return Aide(args.empty() ? 0 : 2);
    if (commande == "harvest") return Recolte(args);
    if (commande == "search") return Recherche(args);
    return Aide(2);
  } catch (const std::bad_alloc&) {
    AfficheErreur(vorsil::messages::kMemoireInsuffisante);
  } catch (...) {
    AfficheErreur(vorsil::messages::kErreurInattendue);
  }
  return commande == "harvest" ? 1 : 2;
}
