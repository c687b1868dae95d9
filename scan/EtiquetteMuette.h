#pragma once

#include <string_view>

#include "Etiquette.h"

namespace vorsil {

// A status output that takes the texts and shows nothing: the extractor's
// labels where no one watches them (the command-line tool's last entry,
// benchmarks, fuzz targets, tests).
class TEtiquetteMuette : public IEtiquette {
 public:
  void SetText(std::string_view) override {}
  void SetTextParties(std::string_view, std::string_view) override {}
  void Repaint() override {}
};

}  // namespace vorsil
