#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace vorsil {

// An open source file, read front to back. Destroying it closes it.
class IFichierLu {
 public:
  virtual ~IFichierLu() = default;
  // Fills up to `taille` bytes of `tampon`; returns how many, 0 at the end.
  // Throws EInOutError when the read fails.
  virtual std::size_t Lit(char* tampon, std::size_t taille) = 0;
  // Closes the file; throws EInOutError when the close fails. Called once
  // on the normal way out; the destructor closes silently otherwise.
  virtual void Ferme() = 0;
};

// Opens source files for reading only; the file must exist. Throws
// EInOutError with the host's code when it cannot be opened.
class IOuvreurFichiers {
 public:
  virtual ~IOuvreurFichiers() = default;
  virtual std::unique_ptr<IFichierLu> Ouvre(const std::string& chemin) = 0;
};

}  // namespace vorsil
