#include "PartiesEntree.h"

#include "Octets.h"

namespace vorsil {

namespace {

constexpr std::string_view kDebut = "Unit ";
constexpr std::string_view kSeparateurEntree = "; ";
constexpr std::string_view kExtension = ".PAS";

bool FinitParExtension(std::string_view nom) {
  if (nom.size() < kExtension.size()) return false;
  return PlieTexte(nom.substr(nom.size() - kExtension.size())) == kExtension;
}

// Whether the "; " at `i` of `reste` ends a file name as a harvest writes it.
bool FinDeNom(std::string_view reste, std::size_t i) {
  const std::string_view suite = reste.substr(i + kSeparateurEntree.size());
  return FinitParExtension(reste.substr(0, i)) &&
         (suite.starts_with("function") || suite.starts_with("procedure"));
}

TPartiesEntree Coupe(std::string_view reste, std::size_t i) {
  std::string_view fichier = reste.substr(0, i);
  if (FinitParExtension(fichier)) fichier.remove_suffix(kExtension.size());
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
