#pragma once

#include <string>
#include <string_view>

namespace vorsil {

// A status output: a text that can be set and repainted at once.
class IEtiquette {
 public:
  virtual ~IEtiquette() = default;
  virtual void SetText(std::string_view texte) = 0;
  // Sets the text `debut` followed at once by `suite`; an output that
  // shows nothing may skip joining them.
  virtual void SetTextParties(std::string_view debut, std::string_view suite) {
    std::string texte;
    texte.reserve(debut.size() + suite.size());
    texte += debut;
    texte += suite;
    SetText(texte);
  }
  // Repaints now, without waiting for the event loop.
  virtual void Repaint() = 0;
};

}  // namespace vorsil
