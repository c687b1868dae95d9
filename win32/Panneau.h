#pragma once

#include <functional>

#include "Wnd.h"

namespace vorsil::win32 {

// A panel: no caption, the button-face colour and a raised 1-pixel bevel.
// It holds controls, which the dialog manager's Tab walks into.
class TPanneau : public TWnd {
 public:
  void CreePanneau(TCreation creation);
  void CreeControle(const TCreation& creation) override { CreePanneau(creation); }
  // Runs after each change of the panel's size, with its client size.
  std::function<void(int largeur, int hauteur)> OnResize;

 protected:
  LRESULT ProcedureFenetre(UINT message, WPARAM w, LPARAM l) override;
};

}  // namespace vorsil::win32
