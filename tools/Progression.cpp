/*
 * Keeps the latest count and file name and redraws them as one status line on standard error.
 * SetText only stores the count; Repaint and Fichier ask for a drawing, which cadence_ may refuse,
 * and Termine erases what was drawn.
 */
#include "Progression.h"

#include "FichierSysteme.h"
#include "LigneProgression.h"
#include "Sortie.h"

namespace vorsil::outil {

namespace {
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
  // With no line on screen, as at the start or after Termine, the cadence forgets the previous
  // drawing first.
  if (force || !affiche_) cadence_.Oublie();
  if (!cadence_.Permet()) return;
  affiche_ = true;
  std::string vu = fichier_;
  // Keeps the end of the path, within 60 bytes: for 70 bytes, substr(13) leaves 57, plus the three
  // dots.
  if (vu.size() > kLargeurFichier) vu = "..." + vu.substr(vu.size() - kLargeurFichier + 3);
  systeme::EcritSortie(
      systeme::TSortie::kErreur,
      RemplaceLigne(compte_ + " entrées  " + CheminAffiche(vu), largeur_, echappements_));
}

void TProgression::Termine() {
  if (actif_ && affiche_) {
    systeme::EcritSortie(systeme::TSortie::kErreur, RemplaceLigne({}, largeur_, echappements_));
  }
  affiche_ = false;
}

}  // namespace vorsil::outil
