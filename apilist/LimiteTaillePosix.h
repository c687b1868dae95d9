#pragma once

#include <signal.h>

namespace vorsil::systeme {

// Ignores SIGXFSZ for the life of the object, so that a write past the
// file-size limit fails with EFBIG instead of ending the program.
class TLimiteTailleSansSignal {
 public:
  TLimiteTailleSansSignal() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    actif_ = ::sigaction(SIGXFSZ, &ignore, &avant_) == 0;
  }
  ~TLimiteTailleSansSignal() {
    if (actif_) ::sigaction(SIGXFSZ, &avant_, nullptr);
  }
  TLimiteTailleSansSignal(const TLimiteTailleSansSignal&) = delete;
  TLimiteTailleSansSignal& operator=(const TLimiteTailleSansSignal&) = delete;

 private:
  struct sigaction avant_ {};
  bool actif_ = false;
};

}  // namespace vorsil::systeme
