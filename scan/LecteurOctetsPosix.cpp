#include "LecteurOctetsPosix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "EInOutError.h"

namespace vorsil {

namespace {

class TFichierPosix : public IFichierLu {
 public:
  TFichierPosix(int fd, bool vide) : fd_(fd), vide_(vide) {}
  ~TFichierPosix() override {
    if (fd_ >= 0) ::close(fd_);
  }

  std::size_t Lit(char* tampon, std::size_t taille) override {
    if (vide_) return 0;
    for (;;) {
      const ssize_t n = ::read(fd_, tampon, taille);
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno != EINTR) throw ErreurDepuisErrno(errno);
    }
  }

  void Ferme() override {
    const int fd = fd_;
    fd_ = -1;
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) throw ErreurDepuisErrno(errno);
  }

 private:
  int fd_;
  bool vide_;
};

}  // namespace

int CodeDepuisErrno(int erreur) {
  switch (erreur) {
    case ENOENT:
      return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
      return 5;
    case ENOMEM:
      return EInOutError::kMemoireInsuffisante;
    default:
      return erreur;
  }
}

EInOutError ErreurDepuisErrno(int erreur) {
  const int code = CodeDepuisErrno(erreur);
  const bool dansLaTable = code != erreur || erreur == ENOENT;
  return dansLaTable ? EInOutError(code) : EInOutError(code, "Erreur E/S " + std::to_string(code));
}

namespace {

// Regular files and folders are read (a folder fails at its first read);
// anything else (a FIFO, a device, a socket, a terminal) would block or
// never end, and reads as empty.
bool SeLit(const struct stat& st) {
  return S_ISREG(st.st_mode) || S_ISDIR(st.st_mode);
}

}  // namespace

std::unique_ptr<IFichierLu> TOuvreurFichiersPosix::Ouvre(const std::string& chemin) {
  // Looked at first, so that a FIFO or a device is never opened at all (an
  // open may act on a device: rewind a tape, arm a watchdog); a path that
  // cannot be looked at fails at the open with its own errno.
  struct stat st {};
  if (::stat(chemin.c_str(), &st) == 0 && !SeLit(st)) {
    return std::make_unique<TFichierPosix>(-1, true);
  }
  const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) throw ErreurDepuisErrno(errno);
  if (::fstat(fd, &st) != 0) {
    const int erreur = errno;
    ::close(fd);
    throw ErreurDepuisErrno(erreur);
  }
  // Checked again on what was opened: the file may have changed since, and
  // O_NONBLOCK and O_NOCTTY kept that open from waiting or taking a
  // terminal; O_NONBLOCK does nothing to regular files, so it can stay.
  if (!SeLit(st)) {
    ::close(fd);
    return std::make_unique<TFichierPosix>(-1, true);
  }
  return std::make_unique<TFichierPosix>(fd, false);
}

}  // namespace vorsil
