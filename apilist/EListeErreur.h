#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace vorsil {

// Failure of a list operation (append beyond capacity, a list file that
// cannot be opened, created or written). The message is the text shown to
// the user, in Windows-1252 bytes. A failure on a named file keeps the
// name apart, so that a window can name the file as its dialog showed it.
class EListeErreur : public std::runtime_error {
 public:
  explicit EListeErreur(const std::string& message) : std::runtime_error(message) {}
  // A failure on the file `chemin`: the message is `debut` followed by it.
  EListeErreur(std::string_view debut, std::string_view chemin)
      : std::runtime_error(std::string(debut) + std::string(chemin)),
        debut_(debut),
        surFichier_(true) {}

  // The same failure with the file named `nom`; a failure that names no
  // file comes back as it is.
  EListeErreur NommantLeFichier(std::string_view nom) const {
    return surFichier_ ? EListeErreur(debut_, nom) : *this;
  }

 private:
  std::string debut_;
  bool surFichier_ = false;
};

}  // namespace vorsil
