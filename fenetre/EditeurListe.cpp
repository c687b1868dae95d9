#include "EditeurListe.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "Drapeau.h"

namespace vorsil {

namespace {

constexpr long long kSansLimite = LLONG_MAX;

int EnEntier(double valeur) {
  return static_cast<int>(std::clamp(valeur, 0.0, static_cast<double>(INT_MAX / 2)));
}

// The bytes whose Windows-1252 character is a letter or a digit (Unicode
// categories L and N), and "_".
std::array<bool, 256> TableDesMots() {
  std::array<bool, 256> table{};
  for (int c = 0; c < 128; ++c) {
    table[c] =
        (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
  }
  // ƒ ˆ Š Œ Ž š œ ž Ÿ among 0x80-0x9F; ª ² ³ µ ¹ º ¼ ½ ¾ among 0xA0-0xBF.
  for (int c : {0x83, 0x88, 0x8A, 0x8C, 0x8E, 0x9A, 0x9C, 0x9E, 0x9F, 0xAA, 0xB2, 0xB3, 0xB5, 0xB9,
                0xBA, 0xBC, 0xBD, 0xBE}) {
    table[c] = true;
  }
  for (int c = 0xC0; c < 256; ++c) table[c] = c != 0xD7 && c != 0xF7;  // not × and ÷
  return table;
}

}  // namespace

bool TEditeurListe::EstCaractereDeMot(unsigned char octet) {
  static const std::array<bool, 256> table = TableDesMots();
  return table[octet];
}

TEditeurListe::TEditeurListe() {
  PrendMesures();
  liste_.DonneObservateur(this);
}

TEditeurListe::~TEditeurListe() {
  liste_.DonneObservateur(nullptr);
}

void TEditeurListe::SetVue(IVuePane* vue) {
  vue_ = vue;
  PrendMesures();
  EstimeLargeur(0);
  MetAJourBarres();
}

// ---------------------------------------------------------------------------
// Caret and selection

void TEditeurListe::PlaceCurseur(std::size_t position, bool etend) {
  curseur_ = HorsPaire(std::min(position, liste_.Text().size()));
  if (!etend) ancre_ = curseur_;
  xVoulu_ = -1;
  saisieFusionnable_ = false;
  if (vue_ != nullptr) vue_->CurseurDeplace();
  RendVisible();
  Invalide(0);
}

std::string TEditeurListe::Selection() const {
  return liste_.Text().substr(DebutSelection(), FinSelection() - DebutSelection());
}

void TEditeurListe::SelectionneTout() {
  PlaceCurseur(0);
  PlaceCurseur(liste_.Text().size(), true);
}

void TEditeurListe::SelectionneMot(std::size_t position) {
  const std::size_t ligne = liste_.LigneDe(position);
  const std::size_t debutLigne = liste_.DebutDeLigne(ligne);
  const std::size_t finLigne = debutLigne + liste_.LongueurDeLigne(ligne);
  std::size_t debut = std::min(position, finLigne);
  std::size_t fin = debut;
  while (debut > debutLigne && EstLettre(debut - 1)) --debut;
  while (fin < finLigne && EstLettre(fin)) ++fin;
  if (debut == fin && fin < finLigne) ++fin;  // not on a word: the character
  PlaceCurseur(debut);
  PlaceCurseur(fin, true);
}

// ---------------------------------------------------------------------------
// Clipboard and history

void TEditeurListe::Copie() {
  if (!ASelection() || pressePapiers_ == nullptr) return;
  pressePapiers_->Ecrit(
      std::string_view(liste_.Text()).substr(DebutSelection(), FinSelection() - DebutSelection()));
}

void TEditeurListe::Coupe() {
  if (!ASelection() || pressePapiers_ == nullptr) return;
  Copie();
  EditeSelection({});
}

void TEditeurListe::Colle() {
  if (pressePapiers_ == nullptr) return;
  const std::string texte = pressePapiers_->Lit();
  if (!texte.empty()) EditeSelection(texte);
}

void TEditeurListe::Annule() {
  Reprend(annulables_, refaisables_, true);
}

void TEditeurListe::Refait() {
  Reprend(refaisables_, annulables_, false);
}

// Takes the last step of `depuis`, undoes it (`inverse`) or does it again,
// and keeps it on `vers`. Undone text comes back selected.
void TEditeurListe::Reprend(std::vector<TEdition>& depuis, std::vector<TEdition>& vers,
                            bool inverse) {
  if (depuis.empty()) return;
  TEdition edition = std::move(depuis.back());
  depuis.pop_back();
  const std::string& ote = inverse ? edition.insere : edition.retire;
  const std::string& remis = inverse ? edition.retire : edition.insere;
  Remplace(edition.position, ote.size(), remis);
  PlaceCurseur(edition.position);
  PlaceCurseur(edition.position + remis.size(), inverse);
  vers.push_back(std::move(edition));
}

void TEditeurListe::AbandonneHistorique() {
  annulables_.clear();
  refaisables_.clear();
  saisieFusionnable_ = false;
}

// ---------------------------------------------------------------------------
// Editing

void TEditeurListe::Edite(std::size_t position, std::size_t longueur, std::string_view texte,
                          bool saisie) {
  const std::string& actuel = liste_.Text();
  position = std::min(position, actuel.size());
  const std::size_t debut = HorsPaire(position);
  std::size_t fin = longueur == 0 ? debut : std::min(actuel.size(), position + longueur);
  if (fin > debut && HorsPaire(fin) != fin) ++fin;  // the whole pair goes
  TEdition edition{debut, actuel.substr(debut, fin - debut), NormaliseFinsDeLigne(texte)};
  if (edition.retire.empty() && edition.insere.empty()) return;
  Remplace(debut, fin - debut, edition.insere);
  const std::size_t insere = edition.insere.size();
  const bool fusionne = saisie && saisieFusionnable_ && edition.retire.empty() &&
                        !annulables_.empty() &&
                        annulables_.back().position + annulables_.back().insere.size() == debut;
  refaisables_.clear();
  PlaceCurseur(debut + insere);
  if (fusionne) {
    annulables_.back().insere += edition.insere;
  } else {
    annulables_.push_back(std::move(edition));
  }
  saisieFusionnable_ = saisie;
}

// `texte` holds its line ends as CR LF pairs only (NormaliseFinsDeLigne).
void TEditeurListe::Remplace(std::size_t position, std::size_t longueur, std::string_view texte) {
  {
    TDrapeau propre(editionPropre_);
    liste_.RemplaceCrLf(position, longueur, texte);
  }
  ElargitLignes(position, texte.size());
}

void TEditeurListe::EditeSelection(std::string_view texte, bool saisie) {
  Edite(DebutSelection(), FinSelection() - DebutSelection(), texte, saisie);
}

void TEditeurListe::Tape(std::string_view octets) {
  EditeSelection(octets, true);
}

void TEditeurListe::NouvelleLigne() {
  EditeSelection("\r\n");
}

void TEditeurListe::SupprimeSelection() {
  EditeSelection({});
}

void TEditeurListe::Efface(bool versLAvant, bool parMot) {
  if (ASelection()) {
    EditeSelection({});
    return;
  }
  const std::size_t autre = versLAvant ? (parMot ? MotSuivant(curseur_) : Suivant(curseur_))
                                       : (parMot ? MotPrecedent(curseur_) : Precedent(curseur_));
  const std::size_t debut = std::min(curseur_, autre);
  if (autre != curseur_) Edite(debut, std::max(curseur_, autre) - debut, {});
}

// ---------------------------------------------------------------------------
// Moves over the text

std::size_t TEditeurListe::HorsPaire(std::size_t position) const {
  const std::string& texte = liste_.Text();
  const bool milieu = position > 0 && position < texte.size() && texte[position - 1] == '\r';
  return milieu ? position - 1 : position;
}

std::size_t TEditeurListe::Precedent(std::size_t position) const {
  if (position == 0) return 0;
  const std::string& texte = liste_.Text();
  return (position >= 2 && texte[position - 1] == '\n') ? position - 2 : position - 1;
}

std::size_t TEditeurListe::Suivant(std::size_t position) const {
  const std::string& texte = liste_.Text();
  if (position >= texte.size()) return texte.size();
  return texte[position] == '\r' ? std::min(texte.size(), position + 2) : position + 1;
}

bool TEditeurListe::EstLettre(std::size_t position) const {
  const std::string& texte = liste_.Text();
  return position < texte.size() && EstCaractereDeMot(static_cast<unsigned char>(texte[position]));
}

// To the start of the next word; a line end is a stop of its own.
std::size_t TEditeurListe::MotSuivant(std::size_t position) const {
  const std::string& texte = liste_.Text();
  if (position < texte.size() && texte[position] == '\r') return Suivant(position);
  if (EstLettre(position)) {
    while (EstLettre(position)) ++position;
  } else if (position < texte.size()) {
    ++position;
  }
  while (position < texte.size() && (texte[position] == ' ' || texte[position] == '\t')) {
    ++position;
  }
  return position;
}

// To the start of this word or the one before; a line end is a stop.
std::size_t TEditeurListe::MotPrecedent(std::size_t position) const {
  const std::string& texte = liste_.Text();
  if (position > 0 && texte[position - 1] == '\n') return Precedent(position);
  while (position > 0 && (texte[position - 1] == ' ' || texte[position - 1] == '\t')) --position;
  if (position > 0 && EstLettre(position - 1)) {
    while (position > 0 && EstLettre(position - 1)) --position;
  } else if (position > 0 && texte[position - 1] != '\n') {
    --position;
  }
  return position;
}

// The offset `decalage` display lines away from the caret's, nearest to x.
std::size_t TEditeurListe::SurLigne(long long decalage, long long x) const {
  const long long derniere = static_cast<long long>(liste_.NombreDeLignes()) - 1;
  const long long ligne =
      std::clamp(static_cast<long long>(liste_.LigneDe(curseur_)) + decalage, 0LL, derniere);
  const auto cible = static_cast<std::size_t>(ligne);
  return liste_.DebutDeLigne(cible) + ColonneA(cible, x);
}

std::size_t TEditeurListe::Destination(TMouvement mouvement, long long x) const {
  const std::size_t ligne = liste_.LigneDe(curseur_);
  const long long page = LignesPleines();
  switch (mouvement) {
    case TMouvement::kCaracterePrecedent:
      return Precedent(curseur_);
    case TMouvement::kCaractereSuivant:
      return Suivant(curseur_);
    case TMouvement::kMotPrecedent:
      return MotPrecedent(curseur_);
    case TMouvement::kMotSuivant:
      return MotSuivant(curseur_);
    case TMouvement::kDebutLigne:
      return liste_.DebutDeLigne(ligne);
    case TMouvement::kFinLigne:
      return liste_.DebutDeLigne(ligne) + liste_.LongueurDeLigne(ligne);
    case TMouvement::kDebutTexte:
      return 0;
    case TMouvement::kFinTexte:
      return liste_.Text().size();
    case TMouvement::kLignePrecedente:
      return SurLigne(-1, x);
    case TMouvement::kLigneSuivante:
      return SurLigne(1, x);
    case TMouvement::kPagePrecedente:
      return SurLigne(-page, x);
    case TMouvement::kPageSuivante:
      return SurLigne(page, x);
  }
  return curseur_;
}

void TEditeurListe::Deplace(TMouvement mouvement, bool etend) {
  const bool vertical = mouvement >= TMouvement::kLignePrecedente;
  const long long x = vertical ? (xVoulu_ >= 0 ? xVoulu_ : AbscisseCurseur()) : -1;
  std::size_t cible = Destination(mouvement, x);
  const bool caractere =
      mouvement == TMouvement::kCaracterePrecedent || mouvement == TMouvement::kCaractereSuivant;
  if (caractere && !etend && ASelection()) {  // the selection collapses to its edge
    cible = mouvement == TMouvement::kCaracterePrecedent ? DebutSelection() : FinSelection();
  }
  if (mouvement == TMouvement::kPagePrecedente || mouvement == TMouvement::kPageSuivante) {
    const int sens = mouvement == TMouvement::kPageSuivante ? 1 : -1;
    FixeDefilement(defilement_.vertical + sens * LignesPleines(), defilement_.horizontal);
  }
  PlaceCurseur(cible, etend);
  xVoulu_ = x;
}

// ---------------------------------------------------------------------------
// Geometry: x is measured in 1/64 pixel from the left edge of the text,
// before scrolling.

TTailleVue TEditeurListe::Taille() const {
  return vue_ != nullptr ? vue_->TailleVue() : TTailleVue{};
}

int TEditeurListe::LignesPleines() const {
  return std::max(1, (Taille().hauteur - kMargeHaut) / mesures_.hauteur);
}

long long TEditeurListe::Avance(unsigned char octet, long long x) const {
  if (octet != '\t') return mesures_.avances[octet];
  return (x / tabulation_ + 1) * tabulation_ - x;
}

// The x of column `colonne` of display line `ligne`, or a value past
// `limite` as soon as the line reaches it.
long long TEditeurListe::Abscisse(std::size_t ligne, std::size_t colonne, long long limite) const {
  const std::string_view texte = liste_.Ligne(ligne);
  colonne = std::min(colonne, texte.size());
  long long x = 0;
  for (std::size_t i = 0; i < colonne && x <= limite; ++i) {
    x += Avance(static_cast<unsigned char>(texte[i]), x);
  }
  return x;
}

long long TEditeurListe::AbscisseCurseur() const {
  const std::size_t ligne = liste_.LigneDe(curseur_);
  return Abscisse(ligne, curseur_ - liste_.DebutDeLigne(ligne), kSansLimite);
}

std::size_t TEditeurListe::ColonneA(std::size_t ligne, long long x) const {
  const std::string_view texte = liste_.Ligne(ligne);
  long long gauche = 0;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const long long avance = Avance(static_cast<unsigned char>(texte[i]), gauche);
    if (2 * x < 2 * gauche + avance) return i;  // left of the character's middle
    gauche += avance;
  }
  return texte.size();
}

std::size_t TEditeurListe::PositionA(int x, int y) const {
  const int hauteur = mesures_.hauteur;
  const int rang = y - kMargeHaut;
  const long long decalage = rang >= 0 ? rang / hauteur : -((hauteur - 1 - rang) / hauteur);
  const long long derniere = static_cast<long long>(liste_.NombreDeLignes()) - 1;
  const auto ligne = static_cast<std::size_t>(
      std::clamp(static_cast<long long>(PremiereLigne()) + decalage, 0LL, derniere));
  const long long xTexte =
      static_cast<long long>(x - kMargeGauche + defilement_.horizontal) * kSousPixels;
  return liste_.DebutDeLigne(ligne) + ColonneA(ligne, xTexte);
}

TEditeurListe::TRectangle TEditeurListe::RectangleCurseur() const {
  const std::size_t ligne = liste_.LigneDe(curseur_);
  const std::size_t premiere = PremiereLigne();
  if (ligne < premiere || ligne > premiere + static_cast<std::size_t>(LignesPleines())) return {};
  const long long limite =
      static_cast<long long>(defilement_.horizontal + Taille().largeur) * kSousPixels;
  const long long x = Abscisse(ligne, curseur_ - liste_.DebutDeLigne(ligne), limite);
  const int gauche = static_cast<int>(std::min<long long>(x / kSousPixels, INT_MAX / 2)) +
                     kMargeGauche - defilement_.horizontal;
  const int haut = kMargeHaut + static_cast<int>(ligne - premiere) * mesures_.hauteur;
  return {gauche, haut, kLargeurCurseur, mesures_.hauteur};
}

// ---------------------------------------------------------------------------
// Painting

long long TEditeurListe::DecoupeLigne(std::size_t ligne,
                                      const std::function<void(const TMorceau&)>& morceau) const {
  const std::string_view texte = liste_.Ligne(ligne);
  const std::size_t debut = liste_.DebutDeLigne(ligne);
  const std::size_t selDebut = DebutSelection(), selFin = FinSelection();
  const long long gauche =
      static_cast<long long>(defilement_.horizontal - kMargeGauche) * kSousPixels;
  const long long droite = gauche + static_cast<long long>(Taille().largeur) * kSousPixels;
  TMorceau courant;
  std::size_t debutMorceau = 0, finMorceau = 0;
  bool ouvert = false;
  const auto emet = [&] {
    if (!ouvert) return;
    courant.octets = texte.substr(debutMorceau, finMorceau - debutMorceau);
    morceau(courant);
    ouvert = false;
  };
  long long x = 0;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    if (x > droite) {
      emet();
      return x + static_cast<long long>(texte.size() - i) * moyenne_;
    }
    const auto octet = static_cast<unsigned char>(texte[i]);
    const long long avance = Avance(octet, x);
    const bool choisi = debut + i >= selDebut && debut + i < selFin;
    if (octet == '\t' || x + avance < gauche || (ouvert && choisi != courant.choisi)) emet();
    if (octet != '\t' && x + avance >= gauche) {
      if (!ouvert) {
        ouvert = true;
        debutMorceau = i;
        courant.x = x - gauche;
        courant.choisi = choisi;
      }
      finMorceau = i + 1;
    }
    x += avance;
  }
  emet();
  return x;
}

bool TEditeurListe::FondSelection(std::size_t ligne, long long& x1, long long& x2) const {
  if (!ASelection()) return false;
  const std::size_t selDebut = DebutSelection(), selFin = FinSelection();
  const std::size_t debut = liste_.DebutDeLigne(ligne);
  const std::size_t fin = debut + liste_.LongueurDeLigne(ligne);
  if (selFin <= debut || selDebut > fin) return false;
  const long long gauche =
      static_cast<long long>(defilement_.horizontal - kMargeGauche) * kSousPixels;
  const long long limite = gauche + static_cast<long long>(Taille().largeur) * kSousPixels;
  const long long a = Abscisse(ligne, selDebut > debut ? selDebut - debut : 0, limite);
  long long b = Abscisse(ligne, std::min(selFin, fin) - debut, limite);
  if (selFin > fin) b += std::max<long long>(mesures_.avances[' '], 3 * kSousPixels);
  if (b <= a) return false;
  x1 = a - gauche;
  x2 = b - gauche;
  return true;
}

void TEditeurListe::LignesPeintes(long long plusLarge) {
  if (plusLarge <= largeur_ || plusLarge <= largeurVue_) return;
  largeurVue_ = plusLarge;  // the range changes after the paint, not during it
  DemandeRafraichissement();
}

// ---------------------------------------------------------------------------
// Scroll ranges and metrics

void TEditeurListe::MetAJourBarres() {
  const TTailleVue taille = Taille();
  const int pleines = LignesPleines();
  const double lignes = static_cast<double>(liste_.NombreDeLignes());
  defilement_.maxVertical = EnEntier(lignes - pleines);
  defilement_.pageVerticale = pleines;
  const double contenu =
      std::ceil(static_cast<double>(largeur_) / kSousPixels) + 2 * kMargeGauche + kLargeurCurseur;
  defilement_.maxHorizontal = EnEntier(contenu - taille.largeur);
  defilement_.pageHorizontale = std::max(1, taille.largeur);
  defilement_.pasHorizontal = std::max(1, static_cast<int>(moyenne_ * 2 / kSousPixels));
  defilement_.vertical = std::clamp(defilement_.vertical, 0, defilement_.maxVertical);
  defilement_.horizontal = std::clamp(defilement_.horizontal, 0, defilement_.maxHorizontal);
  barresPerimees_ = false;
  if (vue_ != nullptr) vue_->DefilementChange();
}

void TEditeurListe::FixeDefilement(int vertical, int horizontal) {
  vertical = std::clamp(vertical, 0, defilement_.maxVertical);
  horizontal = std::clamp(horizontal, 0, defilement_.maxHorizontal);
  if (vertical == defilement_.vertical && horizontal == defilement_.horizontal) return;
  defilement_.vertical = vertical;
  defilement_.horizontal = horizontal;
  if (vue_ != nullptr) vue_->DefilementChange();
}

void TEditeurListe::DefileVers(int vertical, int horizontal) {
  const int v = std::clamp(vertical, 0, defilement_.maxVertical);
  const int h = std::clamp(horizontal, 0, defilement_.maxHorizontal);
  if (v == defilement_.vertical && h == defilement_.horizontal) return;
  defilement_.vertical = v;
  defilement_.horizontal = h;
  if ((v != vertical || h != horizontal) && vue_ != nullptr) vue_->DefilementChange();
  Invalide(0);
}

// After a change made through the list: the width is estimated again from
// the longest line; a change from the first line on forgets wider lines
// seen before.
void TEditeurListe::EstimeLargeur(std::size_t premiereLigne) {
  const long long estimee = static_cast<long long>(liste_.LongueurMaxDeLigne()) * moyenne_;
  largeur_ = premiereLigne == 0 ? estimee : std::max(largeur_, estimee);
  if (premiereLigne == 0) largeurVue_ = 0;
}

void TEditeurListe::ElargitA(long long largeur) {
  if (largeur <= largeur_) return;
  largeur_ = largeur;
  MetAJourBarres();
}

// The lines an edit of `longueur` bytes at `position` left may be wider
// than the widest known.
void TEditeurListe::ElargitLignes(std::size_t position, std::size_t longueur) {
  const std::size_t premiere = liste_.LigneDe(position);
  const std::size_t derniere = liste_.LigneDe(std::min(position + longueur, liste_.Text().size()));
  std::size_t plusLongue = 0;
  for (std::size_t ligne = premiere; ligne <= derniere; ++ligne) {
    plusLongue = std::max(plusLongue, liste_.LongueurDeLigne(ligne));
  }
  ElargitA(static_cast<long long>(plusLongue) * moyenne_);
}

void TEditeurListe::PrendMesures() {
  mesures_ = vue_ != nullptr ? vue_->Mesure() : TMesuresPolice{};
  mesures_.hauteur = std::max(1, mesures_.hauteur);
  long long somme = 0;
  for (int i = 0x20; i < 0x7F; ++i) somme += mesures_.avances[i];
  moyenne_ = std::max<long long>(kSousPixels, somme / (0x7F - 0x20));
  tabulation_ = std::max<long long>(moyenne_, mesures_.tabulation);
}

void TEditeurListe::RendVisible() {
  RafraichitBarres();
  const auto ligne = static_cast<int>(liste_.LigneDe(curseur_));
  int vertical = defilement_.vertical;
  if (ligne < vertical) vertical = ligne;
  if (ligne >= vertical + LignesPleines()) vertical = ligne - LignesPleines() + 1;
  FixeDefilement(vertical, defilement_.horizontal);
  const long long x = AbscisseCurseur();
  ElargitA(x);
  const double px = static_cast<double>(x) / kSousPixels;
  const int vue = std::max(1, Taille().largeur - 2 * kMargeGauche - kLargeurCurseur);
  int horizontal = defilement_.horizontal;
  if (px < horizontal) horizontal = EnEntier(px - vue / 3.0);
  if (px > horizontal + vue) horizontal = EnEntier(px - vue * 2 / 3.0);
  FixeDefilement(defilement_.vertical, horizontal);
}

void TEditeurListe::Invalide(std::size_t premiere) {
  if (vue_ != nullptr) vue_->Invalide(premiere);
}

void TEditeurListe::DemandeRafraichissement() {
  if (rafraichissementPrevu_) return;
  rafraichissementPrevu_ = true;
  if (vue_ != nullptr) vue_->DemandeRafraichissement();
}

void TEditeurListe::Rafraichit() {
  rafraichissementPrevu_ = false;
  RafraichitBarres();
  ElargitA(largeurVue_);
}

// ---------------------------------------------------------------------------
// The list's notifications

// A change made through the list forgets the history; every change keeps
// the caret in the text. Outside a batch the view is repainted soon and the
// ranges follow: at once for the user's edits, once per turn of the event
// loop for the list's own changes (a search appends one entry at a time).
void TEditeurListe::ListeModifiee(std::size_t premiereLigne) {
  curseur_ = HorsPaire(std::min(curseur_, liste_.Text().size()));
  ancre_ = HorsPaire(std::min(ancre_, liste_.Text().size()));
  barresPerimees_ = true;
  if (!editionPropre_) {
    AbandonneHistorique();
    premiereModifiee_ = std::min(premiereModifiee_, premiereLigne);
  }
  if (liste_.EnMiseAJour()) {
    modifieDansLot_ = true;
    premiereDuLot_ = std::min(premiereDuLot_, premiereLigne);
    return;
  }
  if (editionPropre_) {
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
  curseur_ = 0;
  ancre_ = 0;
  xVoulu_ = -1;
  const bool defile = defilement_.vertical != 0 || defilement_.horizontal != 0;
  defilement_.vertical = 0;
  defilement_.horizontal = 0;
  if (vue_ == nullptr) return;
  vue_->CurseurDeplace();
  if (defile && !liste_.EnMiseAJour()) vue_->DefilementChange();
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
  if (vue_ != nullptr) vue_->RepeintMaintenant(premiere);
}

// Brings stale ranges up to date; the width is estimated again when the
// list itself changed.
void TEditeurListe::RafraichitBarres() {
  const bool estimation = premiereModifiee_ != static_cast<std::size_t>(-1);
  if (!barresPerimees_ && !estimation) return;
  if (estimation) EstimeLargeur(premiereModifiee_);
  premiereModifiee_ = static_cast<std::size_t>(-1);
  MetAJourBarres();
}

void TEditeurListe::Redimensionne() {
  MetAJourBarres();
}

void TEditeurListe::PoliceChangee() {
  PrendMesures();
  EstimeLargeur(0);
  MetAJourBarres();
  Invalide(0);
}

}  // namespace vorsil
