#pragma once

#include <stdexcept>
#include <string>

namespace vorsil {

// Failure of a list operation (append beyond capacity, a list file that
// cannot be opened, created or written). The message is the text shown to
// the user, in Windows-1252 bytes.
class EListeErreur : public std::runtime_error {
 public:
  explicit EListeErreur(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace vorsil
