/*
 * Builds each message by joining a fixed Windows-1252 prefix and the path, whose bytes are copied
 * unchanged.
 */
#include "Messages.h"

namespace vorsil::messages {

std::string ImpossibleOuvrir(std::string_view chemin) {
  return std::string(kImpossibleOuvrir) + std::string(chemin);
}

std::string ImpossibleCreer(std::string_view chemin) {
  return std::string(kImpossibleCreer) + std::string(chemin);
}

}  // namespace vorsil::messages
