#pragma once

#include <stdexcept>
#include <string>

namespace vorsil {

// An I/O failure while a source file is opened, read or closed. `Code` is
// the operating system's code (2 file not found, 3 path not found, 4 too
// many open files, 5 access denied, ...); the message is chosen by it from
// the table of MessageEntreeSortie.
class EInOutError : public std::runtime_error {
 public:
  explicit EInOutError(int code);
  // A code shown with a message of its own (a host error whose number is
  // also a code of the table but means something else).
  EInOutError(int code, const std::string& message);
  int Code() const { return code_; }

 private:
  int code_;
};

// The message for an I/O error code, in Windows-1252 bytes: "Fichier
// introuvable" for 2, ..., "Erreur E/S %d" for a code the table lacks.
std::string MessageEntreeSortie(int code);

}  // namespace vorsil
