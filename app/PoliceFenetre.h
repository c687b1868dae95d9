#pragma once

#include <QFont>

class QWidget;

namespace vorsil::qt {

// The windows' font: "MS Sans Serif" where it is installed, otherwise the
// default sans serif face narrowed to about its width;
// 11 pixels high, neither bold nor italic.
QFont PoliceFenetre();

// Gives `fenetre` the windows' font, for every control it holds, and the
// tooltips the same font.
void AppliquePoliceFenetre(QWidget& fenetre);

}  // namespace vorsil::qt
