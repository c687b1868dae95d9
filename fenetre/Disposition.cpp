#include "Disposition.h"

#include <algorithm>

namespace vorsil::disposition {

TRect Panel2(int largeurClient, int hauteurClient) {
  return {16, 120, std::max(0, largeurClient - 24), std::max(0, hauteurClient - 164)};
}

TRect Panel3(int largeurClient, int hauteurClient) {
  return {16, hauteurClient - 37, std::max(0, largeurClient - 24), 36};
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
