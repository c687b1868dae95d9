#include "Disposition.h"

#include <algorithm>

#include "DescriptionFenetre.h"

namespace vorsil::disposition {

TRect Panel2(int largeurClient, int hauteurClient) {
  return description::PlaceAncree(description::Controle("Panel2"), largeurClient, hauteurClient);
}

TRect Panel3(int largeurClient, int hauteurClient) {
  return description::PlaceAncree(description::Controle("Panel3"), largeurClient, hauteurClient);
}

TRect RichEdit1(const TRect& panneau, int largeurListe) {
  return {1, 1, largeurListe, std::max(0, panneau.hauteur - 2)};
}

TRect Splitter1(const TRect& panneau, int largeurListe) {
  return {1 + largeurListe, 1, kLargeurSeparateur, std::max(0, panneau.hauteur - 2)};
}

TRect RichEdit2(const TRect& panneau, int largeurListe) {
  const int x = 1 + largeurListe + kLargeurSeparateur;
  return {x, 1, std::max(0, panneau.largeur - 1 - x), std::max(0, panneau.hauteur - 2)};
}

int LargeurListeGlissee(int voulue, int largeurPanneau) {
  const int plusLarge = largeurPanneau - 2 - kLargeurSeparateur - kLargeurMinimalePane;
  return std::max(kLargeurMinimalePane, std::min(voulue, plusLarge));
}

}  // namespace vorsil::disposition
