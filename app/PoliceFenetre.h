#pragma once

#include <QFont>

namespace vorsil {

// The windows' font: "MS Sans Serif" where it is installed, otherwise the
// default sans serif face narrowed to about its width;
// 11 pixels high, neither bold nor italic.
QFont PoliceFenetre();

}  // namespace vorsil
