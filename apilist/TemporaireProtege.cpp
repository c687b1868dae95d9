#include "TemporaireProtege.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vorsil::systeme {

namespace {

constexpr int kSignaux[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kNombreSignaux = 3;

// What the signal handler reads: set only while the signals are blocked.
char g_nom[PATH_MAX];
volatile sig_atomic_t g_actif = 0;
struct sigaction g_anciennes[kNombreSignaux];
bool g_installes[kNombreSignaux];

int IndexDe(int signal) {
  for (int i = 0; i < kNombreSignaux; ++i) {
    if (kSignaux[i] == signal) return i;
  }
  return 0;
}

// Removes the file, puts the former action back and raises the signal
// again: it is delivered with that action once this handler returns.
extern "C" void SurSignal(int signal) {
  const int erreur = errno;
  if (g_actif != 0) ::unlink(g_nom);
  g_actif = 0;
  const int i = IndexDe(signal);
  ::sigaction(signal, &g_anciennes[i], nullptr);
  g_installes[i] = false;
  ::raise(signal);
  errno = erreur;
}

sigset_t EnsembleDesSignaux() {
  sigset_t ensemble;
  ::sigemptyset(&ensemble);
  for (int s : kSignaux) ::sigaddset(&ensemble, s);
  return ensemble;
}

// Installs the handler for each signal that is not ignored.
void Installe() {
  struct sigaction action {};
  action.sa_handler = SurSignal;
  action.sa_mask = EnsembleDesSignaux();
  for (int i = 0; i < kNombreSignaux; ++i) {
    g_installes[i] = false;
    if (::sigaction(kSignaux[i], nullptr, &g_anciennes[i]) != 0) continue;
    if (g_anciennes[i].sa_handler == SIG_IGN) continue;
    g_installes[i] = ::sigaction(kSignaux[i], &action, nullptr) == 0;
  }
}

void Restaure() {
  for (int i = 0; i < kNombreSignaux; ++i) {
    if (g_installes[i]) ::sigaction(kSignaux[i], &g_anciennes[i], nullptr);
    g_installes[i] = false;
  }
}

// Holds the three signals back for the life of the object.
class TSignauxRetenus {
 public:
  TSignauxRetenus() {
    const sigset_t ensemble = EnsembleDesSignaux();
    ::pthread_sigmask(SIG_BLOCK, &ensemble, &avant_);
  }
  ~TSignauxRetenus() { ::pthread_sigmask(SIG_SETMASK, &avant_, nullptr); }
  TSignauxRetenus(const TSignauxRetenus&) = delete;
  TSignauxRetenus& operator=(const TSignauxRetenus&) = delete;

 private:
  sigset_t avant_;
};

}  // namespace

TTemporaireProtege::TTemporaireProtege(const std::string& modele) {
  if (modele.size() >= sizeof g_nom) {
    errno = ENAMETOOLONG;
    return;
  }
  const TSignauxRetenus retenus;
  std::memcpy(g_nom, modele.c_str(), modele.size() + 1);
  fd_ = ::mkostemp(g_nom, O_CLOEXEC);
  if (fd_ < 0) return;
  g_actif = 1;
  Installe();
}

TTemporaireProtege::~TTemporaireProtege() {
  if (fd_ >= 0) ::close(fd_);
  const TSignauxRetenus retenus;
  if (g_actif != 0) ::unlink(g_nom);
  g_actif = 0;
  Restaure();
}

const char* TTemporaireProtege::Nom() const {
  return g_nom;
}

bool TTemporaireProtege::Ferme() {
  const int fd = fd_;
  fd_ = -1;
  return ::close(fd) == 0;
}

void TTemporaireProtege::Garde() {
  const TSignauxRetenus retenus;
  g_actif = 0;
}

}  // namespace vorsil::systeme
