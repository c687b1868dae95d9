#pragma once

namespace vorsil {

// The shell's event pump: handles every event waiting in the window
// system's queue (paints, clicks, keys; a command clicked runs inside it)
// and returns when none is left. The logic runs it between two files of a
// build; whatever a command run inside it raises is shown by that
// command's own boundary, so the pump itself throws nothing.
class IPompeEvenements {
 public:
  virtual ~IPompeEvenements() = default;
  virtual void Pompe() = 0;
};

}  // namespace vorsil
