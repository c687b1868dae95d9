#pragma once

#include "EInOutError.h"
#include "LecteurOctets.h"

namespace vorsil {

// Source files on a POSIX system: open(O_RDONLY | O_CLOEXEC) and read().
// Opening never blocks: a FIFO, a device or a socket that matches the
// pattern reads as an empty file. errno becomes the code of EInOutError:
// ENOENT 2, ENOTDIR and ENAMETOOLONG 3, EMFILE and ENFILE 4, EACCES and
// EPERM 5, any other its own number.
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
