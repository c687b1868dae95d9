#pragma once

namespace vorsil::qt {

// Holds the toolkit's painting to one helper thread. Qt's raster engine
// hands each fill of more than about 96 scan lines (a scroll bar, a pane's
// background) to the application's global thread pool in pieces and waits
// for them; with a thread per core, under load, the wake-ups cost more than
// the fill. The window runs nothing of its own on that pool.
void LimiteFilsPeinture();

}  // namespace vorsil::qt
