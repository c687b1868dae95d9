#include "Progression.h"

#include "FichierSysteme.h"
#include "Sortie.h"

namespace vorsil::outil {

namespace {
constexpr auto kIntervalle = std::chrono::milliseconds(100);
constexpr std::size_t kLargeurFichier = 60;
}  // namespace

void TProgression::SetText(std::string_view texte) {
  if (actif_) compte_.assign(texte);
}

void TProgression::Repaint() {
  Dessine(false);
}

void TProgression::Fichier(std::string_view chemin) {
  if (!actif_) return;
  fichier_.assign(chemin);
  Dessine(false);
}

void TProgression::Dessine(bool force) {
  if (!actif_) return;
  const auto maintenant = std::chrono::steady_clock::now();
  if (!force && affiche_ && maintenant - dernier_ < kIntervalle) return;
  dernier_ = maintenant;
  affiche_ = true;
  std::string vu = fichier_;
  if (vu.size() > kLargeurFichier) vu = "..." + vu.substr(vu.size() - kLargeurFichier + 3);
  systeme::EcritSortie(systeme::TSortie::Erreur,
                       "\r\x1b[K" + compte_ + " entrées  " + CheminAffiche(vu));
}

void TProgression::Termine() {
  if (actif_ && affiche_) systeme::EcritSortie(systeme::TSortie::Erreur, "\r\x1b[K");
  affiche_ = false;
}

}  // namespace vorsil::outil
