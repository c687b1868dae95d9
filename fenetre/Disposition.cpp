/*
 * Computes control rectangles with integer arithmetic and no state of its own. Panel2 and Panel3
 * come from the description table, anchored to the client size. The panes then split Panel2 from
 * left to right around a list width that LargeurListeGlissee bounds.
 */
#include "Disposition.h"

#include <algorithm>

#include "DescriptionFenetre.h"

namespace vorsil::disposition {

int AEchelle(int valeur, int ppp) {
  const long long produit = static_cast<long long>(valeur) * ppp;
  // Division truncates toward zero, so negative products need -47 to round halves up too: at 144,
  // -1 gives -191 / 96 = -1, while 1 gives 192 / 96 = 2.
  const long long arrondi = produit >= 0 ? produit + kPpp / 2 : produit - kPpp / 2 + 1;
  return static_cast<int>(arrondi / kPpp);
}

TRect AEchelle(const TRect& place, int ppp) {
  const int x = AEchelle(place.x, ppp);
  const int y = AEchelle(place.y, ppp);
  // Subtracting scaled edges may differ from scaling the width: x 1, width 1 at 144 has edges 2
  // and 3, so width 1, not 2.
  return {x, y, AEchelle(place.x + place.largeur, ppp) - x,
          AEchelle(place.y + place.hauteur, ppp) - y};
}

TRect Panel2(int largeurClient, int hauteurClient) {
  return description::PlaceAncree(description::Controle("Panel2"), largeurClient, hauteurClient);
}

TRect Panel3(int largeurClient, int hauteurClient) {
  return description::PlaceAncree(description::Controle("Panel3"), largeurClient, hauteurClient);
}

TRect RichEdit1(const TRect& panneau, int largeurListe) {
  return {1, 1, largeurListe, std::max(0, panneau.hauteur - 2)};
}

TRect Splitter1(const TRect& panneau, int largeurListe, int ppp) {
  return {1 + largeurListe, 1, AEchelle(kLargeurSeparateur, ppp), std::max(0, panneau.hauteur - 2)};
}

TRect RichEdit2(const TRect& panneau, int largeurListe, int ppp) {
  const int x = 1 + largeurListe + AEchelle(kLargeurSeparateur, ppp);
  return {x, 1, std::max(0, panneau.largeur - 1 - x), std::max(0, panneau.hauteur - 2)};
}

int LargeurListeGlissee(int voulue, int largeurPanneau, int ppp) {
  const int minimale = AEchelle(kLargeurMinimalePane, ppp);
  const int plusLarge = largeurPanneau - 2 - AEchelle(kLargeurSeparateur, ppp) - minimale;
  // The minimum is applied last so that it wins: at 96, a panel 60 wide gives plusLarge 21, yet
  // the result is 30.
  return std::max(minimale, std::min(voulue, plusLarge));
}

int GaucheLabel2(int largeurLabel1, int ppp) {
  const TRect label1 = AEchelle(description::Controle("Label1").place, ppp);
  const int gauche = AEchelle(description::Controle("Label2").place, ppp).x;
  const int droiteLabel1 = label1.x + largeurLabel1;
  return droiteLabel1 <= gauche ? gauche : droiteLabel1 + AEchelle(kEcartLabels, ppp);
}

}  // namespace vorsil::disposition
