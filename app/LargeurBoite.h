#pragma once

class QMessageBox;

namespace vorsil::qt {

// Widens `boite` so that its title bar shows its whole caption beside the
// title bar's icon and buttons, however short its message; a box that its
// text already makes wider keeps its width. Call before showing it.
void LargeurPourTitre(QMessageBox& boite);

}  // namespace vorsil::qt
