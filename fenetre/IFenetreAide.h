#pragma once

namespace vorsil {

// The help window as the shell holds it. Montre makes it visible (restored
// when it was minimised) and brings it to the front; when it is already
// visible it only comes to the front. The window keeps its text, edits,
// place and size between showings; there is never more than one.
class IFenetreAide {
 public:
  virtual ~IFenetreAide() = default;
  virtual void Montre() = 0;
};

}  // namespace vorsil
