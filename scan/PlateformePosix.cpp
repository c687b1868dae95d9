/*
 * Supplies the POSIX folder listing and file opener as the host's; each call returns a new object.
 */
#include "LecteurOctetsPosix.h"
#include "ListageDossierPosix.h"
#include "Plateforme.h"

namespace vorsil {

std::unique_ptr<ISystemeListage> SystemeListageHote() {
  return std::make_unique<TSystemeListagePosix>();
}

std::unique_ptr<IOuvreurFichiers> OuvreurFichiersHote() {
  return std::make_unique<TOuvreurFichiersPosix>();
}

}  // namespace vorsil
