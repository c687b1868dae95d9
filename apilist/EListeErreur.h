#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace vorsil {

// Failure of a list operation (append beyond capacity, a list file that
// cannot be opened, created or written). The message is the text shown to
// the user, in Windows-1252 bytes. A failure about a file carries its path
// apart as well: what() is then Texte() followed at once by Chemin(), so
// that a caller can show the path's bytes as they are, or name the file as
// its dialog showed it (NommantLeFichier).
class EListeErreur : public std::runtime_error {
 public:
  explicit EListeErreur(const std::string& message)
      : std::runtime_error(message), longueurTexte_(message.size()) {}
  // A failure on the file `chemin`: the message is `texte` followed by it.
  EListeErreur(std::string_view texte, std::string_view chemin)
      : std::runtime_error(std::string(texte) + std::string(chemin)),
        longueurTexte_(texte.size()),
        surFichier_(true) {}

  // The system's own text, without the path.
  std::string_view Texte() const { return std::string_view(what()).substr(0, longueurTexte_); }
  // The path the failure is about, or "".
  std::string_view Chemin() const { return std::string_view(what()).substr(longueurTexte_); }
  // The same failure with the file named `nom`; a failure that names no
  // file comes back as it is.
  EListeErreur NommantLeFichier(std::string_view nom) const {
    return surFichier_ ? EListeErreur(Texte(), nom) : *this;
  }

 private:
  std::size_t longueurTexte_;
  bool surFichier_ = false;
};

}  // namespace vorsil
