#pragma once

#include <stdexcept>
#include <string>

namespace vorsil {

// An I/O failure while a source file is opened, read or closed. `Code` is
// the operating system's code (2 file not found, 3 path not found, 4 too
// many open files, 5 access denied, 8 not enough memory, ...); the message
// is chosen by it from the table of MessageEntreeSortie.
class EInOutError : public std::runtime_error {
 public:
  static constexpr int kTropDeFichiersOuverts = 4;
  static constexpr int kMemoireInsuffisante = 8;

  explicit EInOutError(int code);
  // A code shown with a message of its own (a host error whose number is
  // also a code of the table but means something else).
  EInOutError(int code, const std::string& message);
  int Code() const { return code_; }
  // Whether the system lacked descriptors or memory (codes 4 and 8): the
  // same open may succeed once others have let go of theirs.
  bool ManqueDeRessources() const;

 private:
  int code_;
};

// The message for an I/O error code, in Windows-1252 bytes: "Fichier
// introuvable" for 2, "M\xE9moire insuffisante" for 8, ..., "Erreur E/S %d" for a code the table
// lacks.
std::string MessageEntreeSortie(int code);

}  // namespace vorsil
