/*
 * Converts between text offsets and points of the view, and derives the scroll ranges from the
 * text and the font. The mappings walk a line byte by byte from its left edge, because a tab's
 * width depends on where it starts. The content width is an estimate, the longest line's bytes
 * times the average advance, widened when a paint or the caret finds more. Measures come first,
 * then the width, then the ranges, since each is computed from the one before.
 */
#include "GeometrieVue.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace vorsil {

namespace {

constexpr long long kSansLimite = LLONG_MAX;

int EnEntier(double valeur) {
  // The clamp precedes the cast because converting a double outside int's range is undefined. A
  // negative range, text smaller than the view, becomes 0, and half of INT_MAX leaves room to add
  // a view width to a position.
  return static_cast<int>(std::clamp(valeur, 0.0, static_cast<double>(INT_MAX / 2)));
}

}  // namespace

TGeometrieVue::TGeometrieVue(const TListeApi& liste) : liste_(liste) {
  PrendMesures();
}

void TGeometrieVue::SetVue(IVuePane* vue) {
  vue_ = vue;
  PrendMesures();
  EstimeLargeur(0);
  MetAJourBarres();
}

TTailleVue TGeometrieVue::Taille() const {
  return vue_ != nullptr ? vue_->TailleVue() : TTailleVue{};
}

int TGeometrieVue::LignesPleines() const {
  // A line cut by the bottom edge is not counted. PrendMesures keeps the height at 1 or more, so
  // the division is defined without a view too.
  return std::max(1, (Taille().hauteur - kMargeHaut) / mesures_.hauteur);
}

// ---------------------------------------------------------------------------
// Columns

long long TGeometrieVue::Avance(unsigned char octet, long long x) const {
  if (octet != '\t') return mesures_.avances[octet];
  // Distance to the next stop strictly after x: with stops every 3072, a tab at 100 advances 2972
  // and one at 3072 advances a full 3072, so a tab is never zero wide.
  return (x / tabulation_ + 1) * tabulation_ - x;
}

// The x of column `colonne` of display line `ligne`, or a value past
// `limite` as soon as the line reaches it.
long long TGeometrieVue::Abscisse(std::size_t ligne, std::size_t colonne, long long limite) const {
  const std::string_view texte = liste_.Ligne(ligne);
  colonne = std::min(colonne, texte.size());
  long long x = 0;
  for (std::size_t i = 0; i < colonne && x <= limite; ++i) {
    x += Avance(static_cast<unsigned char>(texte[i]), x);
  }
  return x;
}

long long TGeometrieVue::AbscisseDe(std::size_t position) const {
  const std::size_t ligne = liste_.LigneDe(position);
  return Abscisse(ligne, position - liste_.DebutDeLigne(ligne), kSansLimite);
}

std::size_t TGeometrieVue::ColonneA(std::size_t ligne, long long x) const {
  const std::string_view texte = liste_.Ligne(ligne);
  long long gauche = 0;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const long long avance = Avance(static_cast<unsigned char>(texte[i]), gauche);
    // Both sides are doubled to compare with the middle without rounding: for a first character
    // 640 wide, x = 319 gives column 0 and x = 320 gives column 1.
    if (2 * x < 2 * gauche + avance) return i;  // left of the character's middle
    gauche += avance;
  }
  return texte.size();
}

std::size_t TGeometrieVue::SurLigne(std::size_t position, long long decalage, long long x) const {
  const long long derniere = static_cast<long long>(liste_.NombreDeLignes()) - 1;
  const long long ligne =
      std::clamp(static_cast<long long>(liste_.LigneDe(position)) + decalage, 0LL, derniere);
  const auto cible = static_cast<std::size_t>(ligne);
  return liste_.DebutDeLigne(cible) + ColonneA(cible, x);
}

std::size_t TGeometrieVue::PositionA(int x, int y) const {
  const int hauteur = mesures_.hauteur;
  const int rang = y - kMargeHaut;
  // Rounds toward minus infinity, where plain division would give 0 just above the text. With
  // 16-pixel lines, rang -1 and -16 both give -1, and -17 gives -2, so a point above the view
  // reaches the lines scrolled out.
  const long long decalage = rang >= 0 ? rang / hauteur : -((hauteur - 1 - rang) / hauteur);
  const long long derniere = static_cast<long long>(liste_.NombreDeLignes()) - 1;
  const auto ligne = static_cast<std::size_t>(
      std::clamp(static_cast<long long>(PremiereLigne()) + decalage, 0LL, derniere));
  const long long xTexte =
      static_cast<long long>(x - kMargeGauche + defilement_.horizontal) * kSousPixels;
  return liste_.DebutDeLigne(ligne) + ColonneA(ligne, xTexte);
}

TGeometrieVue::TRectangle TGeometrieVue::RectangleCurseur(std::size_t curseur) const {
  const std::size_t ligne = liste_.LigneDe(curseur);
  const std::size_t premiere = PremiereLigne();
  // One line beyond the whole ones is accepted, as it may be partly visible at the bottom.
  if (ligne < premiere || ligne > premiere + static_cast<std::size_t>(LignesPleines())) return {};
  // Measuring stops past the right edge, so a caret far along a long line costs no full walk; its
  // rectangle then simply lies to the right of the view.
  const long long limite =
      static_cast<long long>(defilement_.horizontal + Taille().largeur) * kSousPixels;
  const long long x = Abscisse(ligne, curseur - liste_.DebutDeLigne(ligne), limite);
  const int gauche = static_cast<int>(std::min<long long>(x / kSousPixels, INT_MAX / 2)) +
                     kMargeGauche - defilement_.horizontal;
  const int haut = kMargeHaut + static_cast<int>(ligne - premiere) * mesures_.hauteur;
  return {gauche, haut, kLargeurCurseur, mesures_.hauteur};
}

// ---------------------------------------------------------------------------
// Painting

long long TGeometrieVue::DecoupeLigne(std::size_t ligne, std::size_t selDebut, std::size_t selFin,
                                      const std::function<void(const TMorceau&)>& morceau) const {
  const std::string_view texte = liste_.Ligne(ligne);
  const std::size_t debut = liste_.DebutDeLigne(ligne);
  // The view's left edge in text coordinates. Unscrolled it is -128, so a run starting at text x 0
  // is given x = 128, the two-pixel margin.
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
      // Nothing further is visible, so the remaining bytes are counted at the average advance
      // instead of being measured.
      return x + static_cast<long long>(texte.size() - i) * moyenne_;
    }
    const auto octet = static_cast<unsigned char>(texte[i]);
    const long long avance = Avance(octet, x);
    const bool choisi = debut + i >= selDebut && debut + i < selFin;
    // The open run is closed before this byte is considered, so a change of selection ends one run
    // and lets the same byte start the next. Tabs belong to no run; the following run's x accounts
    // for their width.
    if (octet == '\t' || x + avance < gauche || (ouvert && choisi != courant.choisi)) emet();
    // A character cut by the left edge is kept, and its run then starts at a negative x.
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

bool TGeometrieVue::FondSelection(std::size_t ligne, std::size_t selDebut, std::size_t selFin,
                                  long long& x1, long long& x2) const {
  if (selDebut == selFin) return false;
  const std::size_t debut = liste_.DebutDeLigne(ligne);
  const std::size_t fin = debut + liste_.LongueurDeLigne(ligne);
  // A selection starting exactly at fin is let through, because it may cover the line end alone.
  // For a line at offset 10 with 5 bytes, [15, 20) gives equal a and b, and the blank added to b
  // makes the background visible.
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

bool TGeometrieVue::PeintPlusLarge(long long plusLarge) {
  // A width already noted in largeurVue_ returns false too, so repeated paints of the same line do
  // not ask for the ranges to be widened again.
  if (plusLarge <= largeur_ || plusLarge <= largeurVue_) return false;
  largeurVue_ = plusLarge;  // the range changes after the paint, not during it
  return true;
}

// ---------------------------------------------------------------------------
// Scroll ranges and metrics

void TGeometrieVue::MetAJourBarres() {
  const TTailleVue taille = Taille();
  const int pleines = LignesPleines();
  const double lignes = static_cast<double>(liste_.NombreDeLignes());
  defilement_.maxVertical = EnEntier(lignes - pleines);
  defilement_.pageVerticale = pleines;
  // Rounded up so that the last fraction of a pixel can be scrolled to, with room for both margins
  // and for a caret after the last character.
  const double contenu =
      std::ceil(static_cast<double>(largeur_) / kSousPixels) + 2 * kMargeGauche + kLargeurCurseur;
  defilement_.maxHorizontal = EnEntier(contenu - taille.largeur);
  defilement_.pageHorizontale = std::max(1, taille.largeur);
  defilement_.pasHorizontal = std::max(1, static_cast<int>(moyenne_ * 2 / kSousPixels));
  // A shrunken text or a larger view can leave the old positions out of range, so they are brought
  // back before the view is told.
  defilement_.vertical = std::clamp(defilement_.vertical, 0, defilement_.maxVertical);
  defilement_.horizontal = std::clamp(defilement_.horizontal, 0, defilement_.maxHorizontal);
  perimees_ = false;
  if (vue_ != nullptr) vue_->DefilementChange();
}

void TGeometrieVue::FixeDefilement(int vertical, int horizontal) {
  vertical = std::clamp(vertical, 0, defilement_.maxVertical);
  horizontal = std::clamp(horizontal, 0, defilement_.maxHorizontal);
  if (vertical == defilement_.vertical && horizontal == defilement_.horizontal) return;
  defilement_.vertical = vertical;
  defilement_.horizontal = horizontal;
  if (vue_ != nullptr) vue_->DefilementChange();
}

void TGeometrieVue::DefileVers(int vertical, int horizontal) {
  const int v = std::clamp(vertical, 0, defilement_.maxVertical);
  const int h = std::clamp(horizontal, 0, defilement_.maxHorizontal);
  if (v == defilement_.vertical && h == defilement_.horizontal) return;
  defilement_.vertical = v;
  defilement_.horizontal = h;
  if (vue_ == nullptr) return;
  // The scroll bar already stands where the user put it, so the view is told only when clamping
  // changed that place; the repaint is needed either way.
  if (v != vertical || h != horizontal) vue_->DefilementChange();
  vue_->Invalide(0);
}

bool TGeometrieVue::RevientAuDebut() {
  const bool defile = defilement_.vertical != 0 || defilement_.horizontal != 0;
  defilement_.vertical = 0;
  defilement_.horizontal = 0;
  return defile;
}

void TGeometrieVue::EstimeLargeur(std::size_t premiereLigne) {
  const long long estimee = static_cast<long long>(liste_.LongueurMaxDeLigne()) * moyenne_;
  largeur_ = premiereLigne == 0 ? estimee : std::max(largeur_, estimee);
  if (premiereLigne == 0) largeurVue_ = 0;
}

void TGeometrieVue::ElargitA(long long largeur) {
  if (largeur <= largeur_) return;
  largeur_ = largeur;
  MetAJourBarres();
}

void TGeometrieVue::ElargitLignes(std::size_t position, std::size_t longueur) {
  const std::size_t premiere = liste_.LigneDe(position);
  // The inserted bytes may contain line ends, so the lines from the first to the last touched are
  // compared, by length alone.
  const std::size_t derniere = liste_.LigneDe(std::min(position + longueur, liste_.Text().size()));
  std::size_t plusLongue = 0;
  for (std::size_t ligne = premiere; ligne <= derniere; ++ligne) {
    plusLongue = std::max(plusLongue, liste_.LongueurDeLigne(ligne));
  }
  ElargitA(static_cast<long long>(plusLongue) * moyenne_);
}

void TGeometrieVue::PrendMesures() {
  mesures_ = vue_ != nullptr ? vue_->Mesure() : TMesuresPolice{};
  mesures_.hauteur = std::max(1, mesures_.hauteur);
  long long somme = 0;
  for (int i = 0x20; i < 0x7F; ++i) somme += mesures_.avances[i];
  // The mean over the 95 printable ASCII bytes, at least one pixel. Without a view the advances
  // are all 0, and this floor, passed on to tabulation_, keeps Avance from dividing by zero.
  moyenne_ = std::max<long long>(kSousPixels, somme / (0x7F - 0x20));
  tabulation_ = std::max<long long>(moyenne_, mesures_.tabulation);
}

// The caret's line and column brought into view; a caret beyond the
// widest line known widens the horizontal range.
void TGeometrieVue::RendVisible(std::size_t curseur) {
  const auto ligne = static_cast<int>(liste_.LigneDe(curseur));
  int vertical = defilement_.vertical;
  if (ligne < vertical) vertical = ligne;
  if (ligne >= vertical + LignesPleines()) vertical = ligne - LignesPleines() + 1;
  FixeDefilement(vertical, defilement_.horizontal);
  const long long x = AbscisseDe(curseur);
  // Must precede the horizontal scroll, which would otherwise be clamped to a range too narrow to
  // reach the caret.
  ElargitA(x);
  const double px = static_cast<double>(x) / kSousPixels;
  const int vue = std::max(1, Taille().largeur - 2 * kMargeGauche - kLargeurCurseur);
  int horizontal = defilement_.horizontal;
  // Leaves the caret a third of the view from the side it left by, so that small moves onward do
  // not scroll each time. With vue = 300, px = 1000 beyond the right edge gives 800, putting the
  // caret at 200.
  if (px < horizontal) horizontal = EnEntier(px - vue / 3.0);
  if (px > horizontal + vue) horizontal = EnEntier(px - vue * 2 / 3.0);
  FixeDefilement(defilement_.vertical, horizontal);
}

}  // namespace vorsil
