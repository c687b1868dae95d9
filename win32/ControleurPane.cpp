/*
 * Turns navigation keys into scrolling of the pane, keeping no state: each move starts from the
 * pane's current position.
 */
#include "ControleurPane.h"

#include "PaneListe.h"

namespace vorsil::win32 {

bool TConsultation::Touche(TPaneListe& pane, UINT touche, bool, bool ctrl) {
  const std::size_t premiere = pane.PremiereLigne();
  const std::size_t page = pane.LignesPleines();
  const int pas = pane.HauteurLigne() * 2;
  switch (touche) {
    case VK_UP:
      pane.DefileVers(premiere > 0 ? premiere - 1 : 0);
      return true;
    case VK_DOWN:
      pane.DefileVers(premiere + 1);
      return true;
    case VK_PRIOR:
      pane.DefileVers(premiere > page ? premiere - page : 0);
      return true;
    case VK_NEXT:
      pane.DefileVers(premiere + page);
      return true;
    case VK_LEFT:
      pane.DefileX(pane.DecalageX() - pas);
      return true;
    case VK_RIGHT:
      pane.DefileX(pane.DecalageX() + pas);
      return true;
    case VK_HOME:
      if (ctrl) pane.DefileVers(0);
      pane.DefileX(0);
      return true;
    case VK_END:
      if (ctrl) pane.DefileVers(pane.Liste().NombreDeLignes());
      // Without Ctrl, End moves nothing but still counts as handled.
      return true;
    default:
      return false;
  }
}

void TConsultation::Souris(TPaneListe&, TSouris, std::size_t, int, bool) {}

}  // namespace vorsil::win32
