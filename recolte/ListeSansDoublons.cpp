#include "ListeSansDoublons.h"

#include "RecolteComplete.h"

namespace vorsil::outil {

void TListeSansDoublons::AppendParties(std::string_view debut, std::string_view suite) {
  std::string entree;
  entree.reserve(debut.size() + suite.size());
  entree += debut;
  entree += suite;
  ++recues_;
  TRecolteComplete::TAvertissement genre;
  std::string_view unite, nom;
  if (TRecolteComplete::EstAvertissement(entree, genre, unite, nom)) {
    avertit_(entree);
    return;
  }
  const auto [place, nouvelle] = vues_.insert(std::move(entree));
  if (!nouvelle) return;
  try {
    liste_.Append(*place);
  } catch (...) {
    vues_.erase(place);
    throw;
  }
}

}  // namespace vorsil::outil
