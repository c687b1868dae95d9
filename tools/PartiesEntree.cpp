#include "PartiesEntree.h"

#include "Octets.h"

namespace vorsil {

namespace {

constexpr std::string_view kDebut = "Unit ";
constexpr std::string_view kSeparateurEntree = "; ";
// The extensions of a unit's source, folded.
constexpr std::string_view kExtensions[] = {".PAS", ".PP", ".P"};

// The length of the unit extension `nom` ends with (any case), or 0.
std::size_t Extension(std::string_view nom) {
  for (const std::string_view extension : kExtensions) {
    if (nom.size() >= extension.size() &&
        PlieTexte(nom.substr(nom.size() - extension.size())) == extension) {
      return extension.size();
    }
  }
  return 0;
}

// Whether `texte` begins with the folded word `mot`, any case.
bool CommencePar(std::string_view texte, std::string_view mot) {
  return texte.size() >= mot.size() && PlieTexte(texte.substr(0, mot.size())) == mot;
}

// Whether the "; " at `i` of `reste` ends a file name as a harvest writes it.
bool FinDeNom(std::string_view reste, std::size_t i) {
  const std::string_view suite = reste.substr(i + kSeparateurEntree.size());
  return Extension(reste.substr(0, i)) != 0 &&
         (CommencePar(suite, "FUNCTION") || CommencePar(suite, "PROCEDURE"));
}

TPartiesEntree Coupe(std::string_view reste, std::size_t i) {
  std::string_view fichier = reste.substr(0, i);
  fichier.remove_suffix(Extension(fichier));
  return {fichier, reste.substr(i + kSeparateurEntree.size())};
}

}  // namespace

std::optional<TPartiesEntree> PartiesEntree(std::string_view entree) {
  if (entree.substr(0, kDebut.size()) != kDebut) return std::nullopt;
  const std::string_view reste = entree.substr(kDebut.size());
  const std::size_t premier = reste.find(kSeparateurEntree);
  if (premier == std::string_view::npos) return std::nullopt;
  for (std::size_t i = premier; i != std::string_view::npos;
       i = reste.find(kSeparateurEntree, i + 1)) {
    if (FinDeNom(reste, i)) return Coupe(reste, i);
  }
  return Coupe(reste, premier);
}

}  // namespace vorsil
