#pragma once

class QWidget;

namespace vorsil::qt {

// Shows the window `fenetre` without a modal loop: made visible, restored
// when it was minimised (a maximised window stays maximised), brought to
// the front and activated. A window already in front is left as it is.
void MontreAuPremierPlan(QWidget& fenetre);

}  // namespace vorsil::qt
