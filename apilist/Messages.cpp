#include "Messages.h"

namespace vorsil::messages {

std::string ImpossibleOuvrir(std::string_view chemin) {
  std::string texte = "Impossible d'ouvrir le fichier ";
  texte += chemin;
  return texte;
}

std::string ImpossibleCreer(std::string_view chemin) {
  std::string texte =
      "Impossible de cr\xE9"
      "er le fichier ";
  texte += chemin;
  return texte;
}

}  // namespace vorsil::messages
