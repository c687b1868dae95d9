#include "Messages.h"

namespace vorsil::messages {

std::string ImpossibleOuvrir(std::string_view chemin) {
  std::string texte(kImpossibleOuvrir);
  texte += chemin;
  return texte;
}

std::string ImpossibleCreer(std::string_view chemin) {
  std::string texte(kImpossibleCreer);
  texte += chemin;
  return texte;
}

}  // namespace vorsil::messages
