#pragma once

#include "EInOutError.h"
#include "LecteurOctets.h"

namespace vorsil {

// Source files on a POSIX system: one stat, open(O_RDONLY | O_CLOEXEC |
// O_NONBLOCK | O_NOCTTY), one fstat, and read(). Only regular files and
// folders are read: anything else that matches the pattern (a FIFO, a
// device, a socket, a terminal) is not opened, and reads as an empty file,
// so it can neither block nor fail. errno becomes the code of EInOutError:
// ENOENT 2, ENOTDIR and ENAMETOOLONG 3, EMFILE and ENFILE 4, EACCES and
// EPERM 5, ENOMEM 8 ("M\xE9moire insuffisante"), any other its own number.
class TOuvreurFichiersPosix : public IOuvreurFichiers {
 public:
  std::unique_ptr<IFichierLu> Ouvre(const std::string& chemin) override;
};

// The EInOutError code for an errno value.
int CodeDepuisErrno(int erreur);

// The error to raise for an errno value: the table's message for the errno
// values mapped above, "Erreur E/S %d" with its own number for any other,
// even one whose number is also a code of the table (EIO is 5).
EInOutError ErreurDepuisErrno(int erreur);

}  // namespace vorsil
