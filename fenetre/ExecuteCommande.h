#pragma once

#include <functional>

#include "IBoiteErreur.h"

namespace vorsil {

// The error boundary of every command: runs `commande`; whatever it throws
// ends it there and is shown in `boite`: a std::exception's message
// (Windows-1252 bytes), "Mémoire insuffisante" for std::bad_alloc, and
// "Erreur inattendue" for a failure that carries no message (any other
// exception, or an empty message). Returns whether `commande` ran to its
// end. Nothing escapes, so no exception crosses a toolkit's event dispatch:
// both shells' commands and the Win32 window procedures run behind it.
bool ExecuteCommande(IBoiteErreur& boite, const std::function<void()>& commande) noexcept;

}  // namespace vorsil
