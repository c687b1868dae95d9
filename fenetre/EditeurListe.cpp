#include "EditeurListe.h"

#include <algorithm>

namespace vorsil {

TEditeurListe::TEditeurListe() {
  liste_.DonneObservateur(this);
}

TEditeurListe::~TEditeurListe() {
  liste_.DonneObservateur(nullptr);
}

// ---------------------------------------------------------------------------
// Moves, which need both the text and the view

std::size_t TEditeurListe::Destination(TMouvement mouvement, long long x) const {
  const std::size_t curseur = Curseur();
  const std::size_t ligne = liste_.LigneDe(curseur);
  const long long page = LignesPleines();
  switch (mouvement) {
    case TMouvement::kCaracterePrecedent:
      return texte_.Precedent(curseur);
    case TMouvement::kCaractereSuivant:
      return texte_.Suivant(curseur);
    case TMouvement::kMotPrecedent:
      return texte_.MotPrecedent(curseur);
    case TMouvement::kMotSuivant:
      return texte_.MotSuivant(curseur);
    case TMouvement::kDebutLigne:
      return liste_.DebutDeLigne(ligne);
    case TMouvement::kFinLigne:
      return liste_.DebutDeLigne(ligne) + liste_.LongueurDeLigne(ligne);
    case TMouvement::kDebutTexte:
      return 0;
    case TMouvement::kFinTexte:
      return liste_.Text().size();
    case TMouvement::kLignePrecedente:
      return geometrie_.SurLigne(curseur, -1, x);
    case TMouvement::kLigneSuivante:
      return geometrie_.SurLigne(curseur, 1, x);
    case TMouvement::kPagePrecedente:
      return geometrie_.SurLigne(curseur, -page, x);
    case TMouvement::kPageSuivante:
      return geometrie_.SurLigne(curseur, page, x);
  }
  return curseur;
}

void TEditeurListe::Deplace(TMouvement mouvement, bool etend) {
  const bool vertical = mouvement >= TMouvement::kLignePrecedente;
  const long long x = vertical ? (xVoulu_ >= 0 ? xVoulu_ : geometrie_.AbscisseDe(Curseur())) : -1;
  std::size_t cible = Destination(mouvement, x);
  const bool caractere =
      mouvement == TMouvement::kCaracterePrecedent || mouvement == TMouvement::kCaractereSuivant;
  if (caractere && !etend && ASelection()) {  // the selection collapses to its edge
    cible = mouvement == TMouvement::kCaracterePrecedent ? DebutSelection() : FinSelection();
  }
  if (mouvement == TMouvement::kPagePrecedente || mouvement == TMouvement::kPageSuivante) {
    const int sens = mouvement == TMouvement::kPageSuivante ? 1 : -1;
    const TDefilement& d = geometrie_.Defilement();
    geometrie_.FixeDefilement(d.vertical + sens * LignesPleines(), d.horizontal);
  }
  PlaceCurseur(cible, etend);
  xVoulu_ = x;
}

// ---------------------------------------------------------------------------
// The text's notifications

// A placed caret shows again at once and is scrolled into view.
void TEditeurListe::CurseurPlace() {
  xVoulu_ = -1;
  if (IVuePane* vue = geometrie_.Vue()) vue->CurseurDeplace();
  RafraichitBarres();
  geometrie_.RendVisible(Curseur());
  Invalide(0);
}

void TEditeurListe::TexteEdite(std::size_t position, std::size_t longueur) {
  geometrie_.ElargitLignes(position, longueur);
}

// ---------------------------------------------------------------------------
// Painting and what the shell tells

void TEditeurListe::LignesPeintes(long long plusLarge) {
  if (geometrie_.PeintPlusLarge(plusLarge)) DemandeRafraichissement();
}

void TEditeurListe::PoliceChangee() {
  geometrie_.PrendMesures();
  geometrie_.EstimeLargeur(0);
  geometrie_.MetAJourBarres();
  Invalide(0);
}

void TEditeurListe::Invalide(std::size_t premiere) {
  if (IVuePane* vue = geometrie_.Vue()) vue->Invalide(premiere);
}

void TEditeurListe::DemandeRafraichissement() {
  if (rafraichissementPrevu_) return;
  rafraichissementPrevu_ = true;
  if (IVuePane* vue = geometrie_.Vue()) vue->DemandeRafraichissement();
}

void TEditeurListe::Rafraichit() {
  rafraichissementPrevu_ = false;
  RafraichitBarres();
  geometrie_.ElargitALaVue();
}

// ---------------------------------------------------------------------------
// The list's notifications

// A change made through the list forgets the history; every change keeps
// the caret in the text. Outside a batch the view is repainted soon and the
// ranges follow: at once for the user's edits, once per turn of the event
// loop for the list's own changes (a search appends one entry at a time).
void TEditeurListe::ListeModifiee(std::size_t premiereLigne) {
  const bool propre = texte_.EditionPropre();
  texte_.Recadre(!propre);
  geometrie_.MarquePerimees();
  if (IVuePane* vue = geometrie_.Vue()) vue->TexteChange(premiereLigne);
  if (!propre) premiereModifiee_ = std::min(premiereModifiee_, premiereLigne);
  if (liste_.EnMiseAJour()) {
    modifieDansLot_ = true;
    premiereDuLot_ = std::min(premiereDuLot_, premiereLigne);
    return;
  }
  if (propre) {
    RafraichitBarres();
  } else {
    DemandeRafraichissement();
  }
  if (premiereLigne <= PremiereLigne() + static_cast<std::size_t>(LignesPleines())) {
    Invalide(premiereLigne);
  }
}

// As when a rich edit pane's text is replaced: the caret at the start,
// nothing selected, the first line shown.
void TEditeurListe::TexteRemplace() {
  texte_.RemetAuDebut();
  xVoulu_ = -1;
  const bool defile = geometrie_.RevientAuDebut();
  IVuePane* vue = geometrie_.Vue();
  if (vue == nullptr) return;
  vue->CurseurDeplace();
  if (defile && !liste_.EnMiseAJour()) vue->DefilementChange();
}

// The outermost batch end shows what the batch changed, in one paint at
// once; a batch that changed nothing has nothing new to show. The ranges
// follow when the last batch end that updated them is 10 ms old or more;
// else they wait for the next one, or for Rafraichit.
void TEditeurListe::MiseAJourTerminee() {
  if (!modifieDansLot_) return;
  modifieDansLot_ = false;
  const std::size_t premiere = premiereDuLot_;
  premiereDuLot_ = static_cast<std::size_t>(-1);
  if (cadenceBarres_.Permet()) RafraichitBarres();
  if (IVuePane* vue = geometrie_.Vue()) vue->RepeintMaintenant(premiere);
}

// Brings stale ranges up to date; the width is estimated again when the
// list itself changed.
void TEditeurListe::RafraichitBarres() {
  const bool estimation = premiereModifiee_ != static_cast<std::size_t>(-1);
  if (!geometrie_.Perimees() && !estimation) return;
  if (estimation) geometrie_.EstimeLargeur(premiereModifiee_);
  premiereModifiee_ = static_cast<std::size_t>(-1);
  geometrie_.MetAJourBarres();
}

}  // namespace vorsil
