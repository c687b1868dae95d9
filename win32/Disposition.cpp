/*
 * Computes panel and pane rectangles from sizes alone, without touching a window; the same minimum
 * width bounds both the layout and a splitter drag.
 */
#include "Disposition.h"

#include <algorithm>

namespace vorsil::win32::disposition {

TPlace Panel2(int largeurClient, int hauteurClient) {
  return {16, 120, std::max(0, largeurClient - 24), std::max(0, hauteurClient - 164)};
}

TPlace Panel3(int largeurClient, int hauteurClient) {
  return {16, hauteurClient - 37, std::max(0, largeurClient - 24), 36};
}

TPanneaux Panneaux(int largeurPanel, int hauteurPanel, int largeurListe) {
  const int interieur = std::max(0, largeurPanel - 2);
  const int hauteur = std::max(0, hauteurPanel - 2);
  const int place = interieur - kLargeurSeparateur - kLargeurMinimale;
  // Panel width 200, list 180: the inside is 198, the list is cut to 161 and the results get 30.
  // At width 50, such a list keeps 30 and the results get 11.
  const int liste = std::max(0, std::min(largeurListe, std::max(kLargeurMinimale, place)));
  const int resultats = std::max(0, interieur - liste - kLargeurSeparateur);
  return {{1, 1, liste, hauteur},
          {1 + liste, 1, kLargeurSeparateur, hauteur},
          {1 + liste + kLargeurSeparateur, 1, resultats, hauteur}};
}

int LargeurGlissee(int largeurPanel, int gauche) {
  const int interieur = std::max(0, largeurPanel - 2);
  const int plusLarge = interieur - kLargeurSeparateur - kLargeurMinimale;
  // The 1 taken off is the bevel. The outer max makes the list's minimum win when both cannot fit.
  return std::max(kLargeurMinimale, std::min(gauche - 1, plusLarge));
}

}  // namespace vorsil::win32::disposition
