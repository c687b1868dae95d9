#pragma once

#include "LecteurOctets.h"

namespace vorsil {

// Source files on Windows: CreateFileW (the path in the ANSI code page, past
// MAX_PATH through the "\\?\" prefix) for reading with sharing for readers
// only, so a file that another program holds open for writing fails with
// the system's code 32; ReadFile in large blocks; CloseHandle. The system's
// error code (GetLastError) is the code of EInOutError as it stands: 2 file
// not found, 3 path not found, 4 too many open files, 5 access denied (a
// folder among them), 32 sharing violation, 206 a path too long even for the prefix. A device
// or a pipe reads as an empty file.
class TOuvreurFichiersWindows : public IOuvreurFichiers {
 public:
  std::unique_ptr<IFichierLu> Ouvre(const std::string& chemin) override;
};

}  // namespace vorsil
