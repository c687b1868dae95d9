#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "IVuePane.h"
#include "ListeApi.h"

namespace vorsil {

// The view side of a list pane's editing model: the font's measures, the
// columns of each display line (one per line of the list text, no word
// wrap), the lines in view, the scroll ranges and positions, the caret's
// rectangle and the runs a paint draws. It reads the list and the caret it
// is given and edits nothing. x is measured in 1/64 pixel from the left
// edge of the text, before scrolling.
class TGeometrieVue {
 public:
  // The scroll bars' state: vertical in display lines, horizontal in pixels.
  struct TDefilement {
    int vertical = 0;
    int maxVertical = 0;
    int pageVerticale = 1;
    int horizontal = 0;
    int maxHorizontal = 0;
    int pageHorizontale = 1;
    int pasHorizontal = 1;
  };

  // A rectangle of the view, in pixels.
  struct TRectangle {
    int x = 0;
    int y = 0;
    int largeur = 0;
    int hauteur = 0;
    bool Vide() const { return largeur <= 0 || hauteur <= 0; }
  };

  // A run of one display line drawn in one colour: bytes to draw at x
  // (1/64 pixel from the view's left edge), selected or not.
  struct TMorceau {
    std::string_view octets;
    long long x = 0;
    bool choisi = false;
  };

  // Pixels between the view's edges and the text, and the caret's width.
  static constexpr int kMargeGauche = 2;
  static constexpr int kMargeHaut = 1;
  static constexpr int kLargeurCurseur = 1;

  // Over `liste`, which must outlive this; no view yet.
  explicit TGeometrieVue(const TListeApi& liste);

  // The view measured (nullptr: none, a view of one line of no width):
  // its measures taken, the width estimated, the ranges set.
  void SetVue(IVuePane* vue);
  IVuePane* Vue() const { return vue_; }

  int HauteurLigne() const { return mesures_.hauteur; }
  int Ascendante() const { return mesures_.ascendante; }
  // Whole lines the view holds, at least 1.
  int LignesPleines() const;
  std::size_t PremiereLigne() const { return static_cast<std::size_t>(defilement_.vertical); }
  const TDefilement& Defilement() const { return defilement_; }

  // The user moved a scroll bar: the positions are kept within the ranges,
  // and the view told when they had to be, then painted again.
  void DefileVers(int vertical, int horizontal);
  // Scrolls to these positions, kept within the ranges; the view is told
  // when they change.
  void FixeDefilement(int vertical, int horizontal);
  // Scrolls back to the first line and column, without telling the view;
  // returns whether the view was scrolled.
  bool RevientAuDebut();

  // The text offset nearest to a point of the view; points above or below
  // the text give its first or last line.
  std::size_t PositionA(int x, int y) const;
  // The offset `decalage` display lines away from `position`'s, nearest to x.
  std::size_t SurLigne(std::size_t position, long long decalage, long long x) const;
  // The x of offset `position` in its line.
  long long AbscisseDe(std::size_t position) const;
  // The caret's rectangle at `curseur`, or an empty one when its line is not in view.
  TRectangle RectangleCurseur(std::size_t curseur) const;

  // The visible runs of display line `ligne`, broken at tabs and at the
  // edges of the selection [selDebut, selFin); returns the line's width
  // (estimated past the view's right edge).
  long long DecoupeLigne(std::size_t ligne, std::size_t selDebut, std::size_t selFin,
                         const std::function<void(const TMorceau&)>& morceau) const;
  // The selection's background on display line `ligne`: [x1, x2) from the
  // view's left edge; false when the line shows none. A selected line end
  // shows as the width of a blank after the text.
  bool FondSelection(std::size_t ligne, std::size_t selDebut, std::size_t selFin, long long& x1,
                     long long& x2) const;
  // After a paint, the widest line it drew: whether it is wider than the
  // width known, which the ranges are to follow after the paint (ElargitALaVue).
  bool PeintPlusLarge(long long plusLarge);
  void ElargitALaVue() { ElargitA(largeurVue_); }

  // Scroll ranges and measures.
  void MetAJourBarres();
  // The ranges are behind the text (Perimees) until MetAJourBarres.
  void MarquePerimees() { perimees_ = true; }
  bool Perimees() const { return perimees_; }
  // The width estimated again from the longest line; from the first line
  // on, wider lines seen before are forgotten.
  void EstimeLargeur(std::size_t premiereLigne);
  // The lines an edit of `longueur` bytes at `position` left may be wider
  // than the widest known.
  void ElargitLignes(std::size_t position, std::size_t longueur);
  void PrendMesures();
  // Scrolls so that the caret at `curseur` is in view.
  void RendVisible(std::size_t curseur);

 private:
  long long Avance(unsigned char octet, long long x) const;
  long long Abscisse(std::size_t ligne, std::size_t colonne, long long limite) const;
  std::size_t ColonneA(std::size_t ligne, long long x) const;
  TTailleVue Taille() const;
  void ElargitA(long long largeur);

  const TListeApi& liste_;
  IVuePane* vue_ = nullptr;
  TMesuresPolice mesures_;
  long long moyenne_ = kSousPixels;  // average advance, for the width estimate
  long long tabulation_ = 48 * kSousPixels;
  long long largeur_ = 0;     // width of the widest line known
  long long largeurVue_ = 0;  // widest line painted since the text was replaced
  bool perimees_ = false;     // the scroll ranges are behind the text
  TDefilement defilement_;
};

}  // namespace vorsil
