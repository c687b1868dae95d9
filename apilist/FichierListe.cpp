#include "FichierListe.h"

#include <algorithm>
#include <memory>

#include "EListeErreur.h"
#include "FichierSysteme.h"
#include "Messages.h"

namespace vorsil {

namespace {

constexpr std::size_t kTailleBloc = 1u << 20;

[[noreturn]] void EchecCapacite() {
  throw EListeErreur(std::string(messages::kInsertionLigne));
}

// The list text of the whole stream; stops with the capacity error as soon
// as the text outgrows `capacite`.
std::string LitListe(systeme::IFluxLu& flux, std::size_t capacite) {
  std::string texte;
  if (const auto taille = flux.Taille()) {
    // Room for a few LF-only line ends made CR LF, never beyond the capacity.
    texte.reserve(std::min(*taille + *taille / 32, capacite + 2));
  }
  const auto bloc = std::make_unique_for_overwrite<char[]>(kTailleBloc);
  bool crEnAttente = false;
  for (;;) {
    const std::size_t n = flux.Lit(bloc.get(), kTailleBloc);
    if (n == 0) break;
    AjouteNormalise(texte, std::string_view(bloc.get(), n), crEnAttente);
    if (texte.size() > capacite) EchecCapacite();
  }
  return texte;
}

}  // namespace

std::string SauveListe(const TListeApi& liste, const std::string& chemin) {
  return systeme::EcritRemplace(liste.Text(), chemin);
}

void ChargeListe(TListeApi& liste, const std::string& chemin) {
  ChargeListe(liste, *systeme::OuvreListe(chemin), TListeApi::kCapaciteChargee);
}

void ChargeListe(TListeApi& liste, systeme::IFluxLu& flux, std::size_t capacite) {
  std::string texte = LitListe(flux, capacite);
  liste.RemplaceTexte(std::move(texte));
  liste.SetCapacity(TListeApi::kCapaciteChargee);
}

}  // namespace vorsil
