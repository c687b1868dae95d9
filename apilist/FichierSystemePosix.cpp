#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "EListeErreur.h"
#include "FichierSysteme.h"
#include "Messages.h"

namespace vorsil::systeme {

namespace {

// Closes a descriptor on every way out.
class Descripteur {
 public:
  explicit Descripteur(int fd) : fd_(fd) {}
  ~Descripteur() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descripteur(const Descripteur&) = delete;
  Descripteur& operator=(const Descripteur&) = delete;
  int get() const { return fd_; }
  // Closes now and reports whether the close succeeded.
  bool Ferme() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool EcritToutFd(int fd, std::string_view texte) {
  const char* p = texte.data();
  std::size_t reste = texte.size();
  while (reste > 0) {
    const std::size_t morceau = reste < (1u << 30) ? reste : (1u << 30);
    const ssize_t n = ::write(fd, p, morceau);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    reste -= static_cast<std::size_t>(n);
  }
  return true;
}

[[noreturn]] void EchecCreation(const std::string& chemin) {
  throw EListeErreur(messages::kImpossibleCreer, chemin);
}

[[noreturn]] void EchecEcriture() {
  throw EListeErreur(std::string(messages::kEnregistrementFlux));
}

// A device or FIFO that already exists: written where it is, never replaced.
void EcritEnPlace(std::string_view texte, const std::string& chemin) {
  Descripteur fd(::open(chemin.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) EchecCreation(chemin);
  const int drapeaux = ::fcntl(fd.get(), F_GETFL);
  if (drapeaux >= 0) ::fcntl(fd.get(), F_SETFL, drapeaux & ~O_NONBLOCK);
  if (!EcritToutFd(fd.get(), texte) || !fd.Ferme()) EchecEcriture();
}

// The file a save really replaces: a link is followed to its target.
std::string CibleReelle(const std::string& chemin) {
  struct stat st {};
  if (::lstat(chemin.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* reel = ::realpath(chemin.c_str(), nullptr)) {
      std::string cible = reel;
      std::free(reel);
      return cible;
    }
  }
  return chemin;
}

std::string DossierDe(const std::string& chemin) {
  const std::size_t barre = chemin.rfind('/');
  if (barre == std::string::npos) return ".";
  if (barre == 0) return "/";
  return chemin.substr(0, barre);
}

mode_t ModeParDefaut() {
  const mode_t masque = ::umask(0);
  ::umask(masque);
  return 0666 & ~masque;
}

// Writes into a new temporary file beside `cible`, then renames it over it.
void EcritParRenommage(std::string_view texte, const std::string& chemin, const std::string& cible,
                       const struct stat* ancien) {
  std::string modele = DossierDe(cible) + "/.vorsil-XXXXXX";
  Descripteur fd(::mkostemp(modele.data(), O_CLOEXEC));
  if (fd.get() < 0) EchecCreation(chemin);
  ::fchmod(fd.get(), ancien != nullptr ? (ancien->st_mode & 07777) : ModeParDefaut());
  if (ancien != nullptr && ::geteuid() == 0) {
    [[maybe_unused]] int ignore = ::fchown(fd.get(), ancien->st_uid, ancien->st_gid);
  }
  if (!EcritToutFd(fd.get(), texte) || ::fsync(fd.get()) != 0 || !fd.Ferme()) {
    ::unlink(modele.c_str());
    EchecEcriture();
  }
  if (::rename(modele.c_str(), cible.c_str()) != 0) {
    ::unlink(modele.c_str());
    EchecCreation(chemin);
  }
}

}  // namespace

std::string LitTout(const std::string& chemin) {
  Descripteur fd(::open(chemin.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  struct stat st {};
  if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || S_ISDIR(st.st_mode)) {
    throw EListeErreur(messages::kImpossibleOuvrir, chemin);
  }
  // One byte more than the size, so that the end is seen without growing.
  std::string texte(S_ISREG(st.st_mode) ? static_cast<std::size_t>(st.st_size) + 1 : 1u << 16,
                    '\0');
  std::size_t longueur = 0;
  for (;;) {
    if (longueur == texte.size()) texte.resize(texte.size() * 2);
    const ssize_t n = ::read(fd.get(), texte.data() + longueur, texte.size() - longueur);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw EListeErreur(std::string(messages::kLectureFlux));
    }
    if (n == 0) break;
    longueur += static_cast<std::size_t>(n);
  }
  texte.resize(longueur);
  return texte;
}

void EcritRemplace(std::string_view texte, const std::string& chemin) {
  const std::string cible = CibleReelle(chemin);
  struct stat st {};
  if (::stat(cible.c_str(), &st) != 0) {
    EcritParRenommage(texte, chemin, cible, nullptr);
    return;
  }
  if (!S_ISREG(st.st_mode)) {
    EcritEnPlace(texte, chemin);
    return;
  }
  if (::access(cible.c_str(), W_OK) != 0) EchecCreation(chemin);
  EcritParRenommage(texte, chemin, cible, &st);
}

}  // namespace vorsil::systeme
