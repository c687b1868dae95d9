#pragma once

#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace vorsil::systeme {

// A descriptor closed on every way out.
class TDescripteur {
 public:
  explicit TDescripteur(int fd) : fd_(fd) {}
  ~TDescripteur() {
    if (fd_ >= 0) ::close(fd_);
  }
  TDescripteur(const TDescripteur&) = delete;
  TDescripteur& operator=(const TDescripteur&) = delete;
  int get() const { return fd_; }
  // Holds `fd` from now on, closing the one held before.
  void Prend(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // Gives the descriptor up without closing it.
  int Libere() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes now and reports whether the close succeeded.
  bool Ferme() { return ::close(Libere()) == 0; }

 private:
  int fd_;
};

// Writes all of `texte` to `fd` (a gigabyte at most a call), going on after
// a signal; false when a write fails.
inline bool EcritToutFd(int fd, std::string_view texte) {
  while (!texte.empty()) {
    const std::size_t morceau = texte.size() < (1u << 30) ? texte.size() : (1u << 30);
    const ssize_t n = ::write(fd, texte.data(), morceau);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    texte.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace vorsil::systeme
