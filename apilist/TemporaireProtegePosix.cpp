#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "TemporaireProtege.h"

namespace vorsil::systeme {

namespace {

constexpr int kSignaux[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kNombreSignaux = 3;
// The most that one write to the target is asked for: a signal handler on
// another thread waits for the write in progress to end.
constexpr std::size_t kMorceau = 1u << 20;

// What the signal handler reads: set only while the signals are blocked.
char g_nom[PATH_MAX];
volatile sig_atomic_t g_actif = 0;
struct sigaction g_anciennes[kNombreSignaux];
bool g_installes[kNombreSignaux];

// The target rewritten in place, while the copy holds its old bytes.
std::atomic<int> g_arme{0};
int g_copie = -1;
int g_cible = -1;
off_t g_tailleAncienne = 0;
std::atomic<pid_t> g_ecrivain{0};
off_t g_position = 0;  // where the next byte of the new text goes
// How far the target may have been overwritten (old bytes past it are
// still there), whether a write to it is under way, and whether a signal
// asks the writer to stop.
std::atomic<off_t> g_atteint{0};
std::atomic<int> g_enEcriture{0};
std::atomic<int> g_arret{0};
char g_tamponSignal[1u << 16];

int IndexDe(int signal) {
  for (int i = 0; i < kNombreSignaux; ++i) {
    if (kSignaux[i] == signal) return i;
  }
  return 0;
}

bool EcritToutA(int fd, const char* octets, std::size_t taille, off_t position) {
  while (taille > 0) {
    const ssize_t n = ::pwrite(fd, octets, taille, position);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    octets += n;
    taille -= static_cast<std::size_t>(n);
    position += n;
  }
  return true;
}

// Puts the old bytes back from the copy, through `tampon`; only calls that
// a signal handler may make.
bool RemetAncien(char* tampon, std::size_t taille) {
  const off_t fin = std::min(g_atteint.load(), g_tailleAncienne);
  if (::ftruncate(g_cible, g_tailleAncienne) != 0) return false;
  for (off_t position = 0; position < fin;) {
    const auto demande = static_cast<std::size_t>(std::min<off_t>(fin - position, taille));
    const ssize_t n = ::pread(g_copie, tampon, demande, position);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    if (!EcritToutA(g_cible, tampon, static_cast<std::size_t>(n), position)) return false;
    position += n;
  }
  return ::fsync(g_cible) == 0;
}

// Stops the writer of the target, waiting (ten seconds at most) for its
// write in progress when it runs on another thread.
void ArreteEcrivain() {
  g_arret.store(1);
  if (::gettid() == g_ecrivain.load()) return;
  const timespec pause{0, 1000000};
  for (int n = 0; n < 10000 && g_enEcriture.load() != 0; ++n) ::nanosleep(&pause, nullptr);
}

// Puts the target's old bytes back when it is being rewritten (keeping the
// copy if that fails), removes the file, puts the former action back and
// raises the signal again: it is delivered with that action once this
// handler returns.
extern "C" void SurSignal(int signal) {
  const int erreur = errno;
  if (g_arme.load() != 0) {
    ArreteEcrivain();
    if (!RemetAncien(g_tamponSignal, sizeof g_tamponSignal)) g_actif = 0;
    g_arme.store(0);
  }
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
  const TSignauxRetenus retenus;
  g_arme.store(0);
  if (fd_ >= 0) ::close(fd_);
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

void TTemporaireProtege::ArmeCible(int cible, off_t taille) {
  const TSignauxRetenus retenus;
  g_copie = fd_;
  g_cible = cible;
  g_tailleAncienne = taille;
  g_ecrivain.store(::gettid());
  g_position = 0;
  g_atteint.store(0);
  g_enEcriture.store(0);
  g_arret.store(0);
  g_arme.store(1);
}

bool TTemporaireProtege::EcritCible(std::string_view morceau) {
  // Asked each time: a thread's id changes in a child made by fork.
  g_ecrivain.store(::gettid());
  while (!morceau.empty()) {
    const std::size_t taille = std::min(morceau.size(), kMorceau);
    g_enEcriture.store(1);
    if (g_arret.load() != 0) {
      g_enEcriture.store(0);
      errno = EINTR;
      return false;
    }
    g_atteint.store(std::max(g_atteint.load(), g_position + static_cast<off_t>(taille)));
    const ssize_t n = ::pwrite(g_cible, morceau.data(), taille, g_position);
    g_enEcriture.store(0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    g_position += n;
    morceau.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool TTemporaireProtege::TermineCible() {
  if (g_position < g_tailleAncienne) {
    g_atteint.store(g_tailleAncienne);
    if (::ftruncate(g_cible, g_position) != 0) return false;
  }
  return ::fsync(g_cible) == 0;
}

bool TTemporaireProtege::RestaureCible() {
  char tampon[1u << 16];
  const bool remis = RemetAncien(tampon, sizeof tampon);
  if (!remis) Garde();
  return remis;
}

void TTemporaireProtege::DesarmeCible() {
  const TSignauxRetenus retenus;
  g_arme.store(0);
}

}  // namespace vorsil::systeme
