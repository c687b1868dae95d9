#include "CommandeRecherche.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "Messages.h"
#include "Recherche.h"
#include "Sortie.h"

namespace vorsil::outil {

namespace {

constexpr std::size_t kTailleSortie = 1u << 16;

// A list file is read as bytes, never translated.
#ifdef _WIN32
constexpr int kOuvertureListe = O_RDONLY | O_BINARY;
#else
constexpr int kOuvertureListe = O_RDONLY | O_CLOEXEC | O_NOCTTY;
#endif

// Opens the list to search; -1 after printing why it cannot be.
int OuvreListe(const std::string& fichier) {
  if (fichier.empty() || fichier == "-") return STDIN_FILENO;
  const int fd = ::open(fichier.c_str(), kOuvertureListe);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    if (fd >= 0) ::close(fd);
    AfficheErreur(messages::ImpossibleOuvrir(fichier));
    return -1;
  }
  return fd;
}

struct EchecLecture {};

}  // namespace

int CommandeRecherche(const std::string& texte, const std::string& fichier) {
  const int fd = OuvreListe(fichier);
  if (fd < 0) return 2;
  const TRecherche recherche(texte);
  std::string sortie;
  sortie.reserve(kTailleSortie * 2);
  bool sortieOk = true;
  auto lire = [fd](char* tampon, std::size_t taille) -> std::size_t {
    for (;;) {
      const ssize_t n = ::read(fd, tampon, taille);
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno != EINTR) throw EchecLecture{};
    }
  };
  auto trouve = [&](std::string_view entree) {
    sortie.append(entree);
    sortie += '\n';
    if (sortie.size() >= kTailleSortie) {
      sortieOk = sortieOk && EcritTout(STDOUT_FILENO, sortie);
      sortie.clear();
    }
  };
  bool trouveUne = false;
  int code = 0;
  try {
    trouveUne = recherche.ParcourtFlux(lire, trouve);
  } catch (const EchecLecture&) {
    AfficheErreur(messages::kLectureFlux);
    code = 2;
  }
  if (fd != STDIN_FILENO) ::close(fd);
  sortieOk = sortieOk && EcritTout(STDOUT_FILENO, sortie);
  if (!sortieOk) {
    AfficheErreur(messages::kEnregistrementFlux);
    return 2;
  }
  if (code != 0) return code;
  return trouveUne ? 0 : 1;
}

}  // namespace vorsil::outil
