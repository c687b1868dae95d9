#pragma once

#include <string_view>

// How a path is cut on Linux: picked for scan/Chemins.h by the build.
namespace vorsil {

// The host's path separator: folder + separator + name.
inline constexpr char kSeparateur = '/';

// The scanner's root at construction: the root of the file system.
inline constexpr std::string_view kRacine = "/";

// Whether `c` ends the folder part of a path: the separator only (a colon
// is an ordinary character of a name).
inline constexpr bool FinDeDossier(char c) {
  return c == kSeparateur;
}

}  // namespace vorsil
