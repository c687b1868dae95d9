#include "Sortie.h"

#include <unistd.h>

#include <cerrno>

#include "Cp1252.h"

namespace vorsil::outil {

bool EcritTout(int fd, std::string_view octets) {
  while (!octets.empty()) {
    const ssize_t n = ::write(fd, octets.data(), octets.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    octets.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void AfficheErreur(std::string_view message) {
  std::string ligne = "vorsil: " + cp1252::VersUtf8(message) + "\n";
  EcritTout(STDERR_FILENO, ligne);
}

std::string_view TexteUsage() {
  return "Usage :\n"
         "  vorsil harvest DOSSIER [-o FICHIER] [--jobs N]\n"
         "      établit la liste des API à partir des sources *.pas de DOSSIER et de ses\n"
         "      sous-dossiers, et l'écrit dans FICHIER (sinon sur la sortie standard) ;\n"
         "      --jobs N lit avec N fils (1 à 256, par défaut un par cœur), même résultat\n"
         "  vorsil search TEXTE [FICHIER]\n"
         "      affiche les entrées de la liste FICHIER (sinon de l'entrée standard, ou si\n"
         "      FICHIER est -) qui contiennent TEXTE, sans distinguer les majuscules\n"
         "  vorsil -h | --help\n"
         "      affiche cette aide\n"
         "\n"
         "Codes de sortie : harvest 0 réussi, 1 échec ; search 0 trouvé, 1 rien trouvé ;\n"
         "2 erreur d'utilisation ou fichier illisible.\n";
}

}  // namespace vorsil::outil
