#include "VerrouFichierPosix.h"

#include <fcntl.h>
#include <time.h>

#include <algorithm>
#include <cerrno>

#include "EListeErreur.h"
#include "Messages.h"

namespace vorsil::systeme {

namespace {

// Whether the lock is taken (or the file system has none); false while
// another description holds it.
bool EssaieVerrou(int fd) {
  struct flock verrou {};
  verrou.l_type = F_WRLCK;
  verrou.l_whence = SEEK_SET;
  for (;;) {
    if (::fcntl(fd, F_OFD_SETLK, &verrou) == 0) return true;
    if (errno == EINTR) continue;
    return errno != EAGAIN && errno != EACCES;
  }
}

}  // namespace

void Verrouille(int fd, const std::string& chemin, int attenteMs) {
  // The other save's end is not announced: the lock is tried again, more
  // and more seldom, up to a fiftieth of a second between tries.
  long pauseNs = 1000000;
  for (long attendu = 0; !EssaieVerrou(fd); attendu += pauseNs) {
    if (attendu >= static_cast<long>(attenteMs) * 1000000) {
      throw EListeErreur(messages::kFichierOccupe, chemin);
    }
    const timespec pause{0, pauseNs};
    ::nanosleep(&pause, nullptr);
    pauseNs = std::min(pauseNs * 2, 20000000L);
  }
}

}  // namespace vorsil::systeme
