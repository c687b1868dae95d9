#pragma once

#include <memory>

#include "LecteurOctets.h"
#include "ListageDossier.h"

namespace vorsil {

// The host's folder listing and source-file opener.
std::unique_ptr<ISystemeListage> SystemeListageHote();
std::unique_ptr<IOuvreurFichiers> OuvreurFichiersHote();

}  // namespace vorsil
