#pragma once

#include <cstdint>
#include <string_view>

#include "ScruteDossier.h"

namespace vorsil {

// The harvest's settings. The window, the command-line tool and the
// benchmarks walk a source tree with these, so that they harvest the same.
inline constexpr std::string_view kFiltreRecolte = "*.pas";
inline constexpr std::int32_t kProfondeurRecolte = 10000;

// Sets `scrute` for a harvest: the files of kFiltreRecolte, subfolders
// walked, down to kProfondeurRecolte levels. Leaves the root and the events.
inline void RegleRecolte(TScruteDossier& scrute) {
  scrute.Filtre = kFiltreRecolte;
  scrute.SousDossier = true;
  scrute.MaxPenetration = kProfondeurRecolte;
}

}  // namespace vorsil
