/*
 * Brings windows to the front and hands back activation, keeping no state.
 */
#include "PremierPlan.h"

#include <QWidget>

namespace vorsil::qt {

void MontreAuPremierPlan(QWidget& fenetre) {
  // setWindowState replaces all flags, so only the minimized bit is masked out.
  if (fenetre.isMinimized()) fenetre.setWindowState(fenetre.windowState() & ~Qt::WindowMinimized);
  fenetre.show();
  fenetre.raise();
  fenetre.activateWindow();
}

void RendLeClavier(QWidget* parent) {
  // A child widget will do: window() finds its top-level ancestor.
  if (parent != nullptr) parent->window()->activateWindow();
}

}  // namespace vorsil::qt
