#pragma once

#include <string>
#include <utility>

#include "EInOutError.h"

namespace vorsil {

// A folder that could not be listed for want of a resource: the I/O error
// of the table (4 "Trop de fichiers ouverts" for descriptors, 8 "M\xE9moire
// insuffisante" for memory) and the folder's path, so that the failure
// names the folder as a file's failure names the file.
class EListageEchoue : public EInOutError {
 public:
  EListageEchoue(std::string dossier, int code) : EInOutError(code), dossier_(std::move(dossier)) {}
  const std::string& Dossier() const { return dossier_; }

 private:
  std::string dossier_;
};

}  // namespace vorsil
