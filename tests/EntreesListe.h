#pragma once

#include <string>
#include <vector>

#include "ListeApi.h"

namespace vorsil::test {

// Every entry of `liste`, in order, as strings a test can compare.
inline std::vector<std::string> EntreesDe(const TListeApi& liste) {
  std::vector<std::string> entrees;
  for (std::size_t i = 0; i < liste.Count(); ++i) entrees.emplace_back(liste.EntryAt(i));
  return entrees;
}

}  // namespace vorsil::test
