#pragma once

#include <functional>

#include "Wnd.h"

namespace vorsil::win32 {

// A splitter between two side-by-side panes: a strip with the
// horizontal-resize pointer; dragging it reports, at every move, the left
// pane's width the pointer asks for (the owner clamps and lays out).
class TSeparateur : public TWnd {
 public:
  void CreeSeparateur(TCreation creation);
  void CreeControle(const TCreation& creation) override { CreeSeparateur(creation); }
  // The x of the splitter's left edge the drag asks for, in the parent's
  // client coordinates.
  std::function<void(int gauche)> OnGlisse;

 protected:
  LRESULT ProcedureFenetre(UINT message, WPARAM w, LPARAM l) override;

 private:
  int prise_ = -1;  // where the pointer holds the strip, or -1 when not dragging
};

}  // namespace vorsil::win32
