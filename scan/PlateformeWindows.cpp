/*
 * Backs the host factories with the Windows listing and file opener; each call returns a new
 * object the caller owns.
 */
#include "LecteurOctetsWindows.h"
#include "ListageDossierWindows.h"
#include "Plateforme.h"

namespace vorsil {

std::unique_ptr<ISystemeListage> SystemeListageHote() {
  return std::make_unique<TSystemeListageWindows>();
}

std::unique_ptr<IOuvreurFichiers> OuvreurFichiersHote() {
  return std::make_unique<TOuvreurFichiersWindows>();
}

}  // namespace vorsil
