#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace vorsil::test {

// The descriptors this process holds open now.
inline int DescripteursOuverts() {
  DIR* rep = ::opendir("/proc/self/fd");
  if (rep == nullptr) return -1;
  int n = 0;
  while (::readdir(rep) != nullptr) ++n;
  ::closedir(rep);
  return n - 3;  // ".", ".." and the descriptor of this listing
}

// Takes every descriptor the process may still open (its soft limit lowered
// first, so that this is quick), until an open fails with EMFILE, then
// lowers the soft limit to none, so that no open succeeds on any thread
// while it lives; gives them back and restores the limit when it goes.
class TDescripteursEpuises {
 public:
  TDescripteursEpuises() {
    ::getrlimit(RLIMIT_NOFILE, &avant_);
    rlimit bas = avant_;
    if (bas.rlim_cur > 512) bas.rlim_cur = 512;
    ::setrlimit(RLIMIT_NOFILE, &bas);
    for (;;) {
      const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
      if (fd < 0) {
        erreur_ = errno;
        break;
      }
      pris_.push_back(fd);
    }
    // A descriptor another thread closes meanwhile would otherwise be
    // free for the next open.
    rlimit aucun = bas;
    aucun.rlim_cur = 0;
    ::setrlimit(RLIMIT_NOFILE, &aucun);
  }
  ~TDescripteursEpuises() {
    for (const int fd : pris_) ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &avant_);
  }
  TDescripteursEpuises(const TDescripteursEpuises&) = delete;
  TDescripteursEpuises& operator=(const TDescripteursEpuises&) = delete;

  // Whether the last open failed for want of descriptors.
  bool Epuises() const { return erreur_ == EMFILE; }

 private:
  rlimit avant_{};
  std::vector<int> pris_;
  int erreur_ = 0;
};

}  // namespace vorsil::test
