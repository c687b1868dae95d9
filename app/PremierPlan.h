#pragma once

class QWidget;

namespace vorsil::qt {

// Shows the window `fenetre` without a modal loop: made visible, restored
// when it was minimised (a maximised window stays maximised), brought to
// the front and activated. A window already in front is left as it is.
void MontreAuPremierPlan(QWidget& fenetre);

// Gives the keyboard back to the window of `parent` (nothing when null)
// once a dialog or box shown over it has closed, and to a window just
// shown: with no window manager nothing else would, and the keys would go
// to the screen's root until a click.
void RendLeClavier(QWidget* parent);

}  // namespace vorsil::qt
