#pragma once

namespace vorsil::qt {

// The toolkit keeps no state of its own between runs: the user settings it
// would read and write (the file dialogs' history, last folder, view and
// column widths, shared by every program of the toolkit) point at a place
// where nothing can be read or created. Safe to call more than once; what
// the dialogs remember within a run is theirs, not the settings'.
void SansEtatQt();

}  // namespace vorsil::qt
