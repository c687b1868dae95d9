#pragma once

#include <string_view>

namespace vorsil {

// The standard error box, as a shell shows it: modal, the application title
// as its caption, `message` (Windows-1252 bytes) as its text, the error icon
// and one OK button. Returns once the user has dismissed it; throws nothing.
class IBoiteErreur {
 public:
  virtual ~IBoiteErreur() = default;
  virtual void Montre(std::string_view message) = 0;
};

}  // namespace vorsil
