#include "PoolTravail.h"

#include <new>
#include <system_error>
#include <thread>
#include <vector>

#ifdef __linux__
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#endif

namespace vorsil::outil {

#ifdef __linux__

namespace {

// A worker's stack: its tasks (listings, the extractor) never go deep, and
// the default (8 MB each) would take the address space from the walk.
constexpr std::size_t kPile = std::size_t{512} << 10;
// The address space a thread may come to take: its stack and the heap
// that the C library reserves for a thread's allocations (64 MB).
constexpr std::size_t kParFil = kPile + (std::size_t{64} << 20);
// Under RLIMIT_AS, the share of it that the threads leave unused.
constexpr unsigned kPartLibre = 2;

// The address space in use now, in bytes (0 when unknown).
rlim_t AdressesUtilisees() {
  unsigned long pages = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  return static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

// How many threads may start with the limit's 1/kPartLibre still left
// free, each counted at kParFil.
unsigned FilsPermis(unsigned voulus) {
  rlimit limite{};
  if (::getrlimit(RLIMIT_AS, &limite) != 0 || limite.rlim_cur == RLIM_INFINITY) return voulus;
  const rlim_t libre = limite.rlim_cur - limite.rlim_cur / kPartLibre;
  const rlim_t utilise = AdressesUtilisees();
  if (utilise >= libre) return 0;
  const rlim_t permis = (libre - utilise) / kParFil;
  return permis < voulus ? static_cast<unsigned>(permis) : voulus;
}

}  // namespace

// POSIX threads with small stacks.
struct TPoolTravail::TFils {
  std::vector<pthread_t> fils;

  static void* Entree(void* pool) {
    static_cast<TPoolTravail*>(pool)->Boucle();
    return nullptr;
  }
  // Starts one more thread; false when it is refused.
  bool Demarre(TPoolTravail& pool) {
    pthread_attr_t attributs;
    if (::pthread_attr_init(&attributs) != 0) return false;
    ::pthread_attr_setstacksize(&attributs, kPile);
    pthread_t fil;
    const int erreur = ::pthread_create(&fil, &attributs, &Entree, &pool);
    ::pthread_attr_destroy(&attributs);
    if (erreur != 0) return false;  // EAGAIN, ENOMEM
    fils.push_back(fil);
    return true;
  }
  void Joint() {
    for (const pthread_t fil : fils) ::pthread_join(fil, nullptr);
    fils.clear();
  }
};

#else

struct TPoolTravail::TFils {
  std::vector<std::thread> fils;

  bool Demarre(TPoolTravail& pool) {
    try {
      fils.emplace_back([&pool] { pool.Boucle(); });
      return true;
    } catch (const std::system_error&) {
      return false;  // refused
    }
  }
  void Joint() {
    for (std::thread& fil : fils) {
      if (fil.joinable()) fil.join();
    }
    fils.clear();
  }
};

#endif

TPoolTravail::TPoolTravail(unsigned fils) {
  try {
    fils_ = std::make_unique<TFils>();
    fils_->fils.reserve(fils);
  } catch (const std::bad_alloc&) {
    fils_.reset();
    return;
  }
#ifdef __linux__
  fils = FilsPermis(fils);
#endif
  while (nombre_ < fils && fils_->Demarre(*this)) ++nombre_;
}

TPoolTravail::~TPoolTravail() {
  Arrete();
}

void TPoolTravail::Ajoute(std::function<void()> tache, bool urgente) {
  {
    const std::lock_guard<std::mutex> garde(verrou_);
    if (arret_) return;
    (urgente ? urgentes_ : normales_).push_back(std::move(tache));
    taches_.fetch_add(1, std::memory_order_release);
    // A thread that watches for work takes the lock and looks before it
    // sleeps: while more watch than tasks wait, none needs a wake-up.
    if (enTournant_.load() >= taches_.load()) return;
  }
  travail_.notify_one();
}

void TPoolTravail::Arrete() {
  {
    const std::lock_guard<std::mutex> garde(verrou_);
    arret_ = true;
    urgentes_.clear();
    normales_.clear();
    taches_.store(0);
  }
  travail_.notify_all();
  if (fils_) fils_->Joint();
}

// Claims one of the tasks waiting, if any: each task is claimed by one
// thread only, which then finds it in a lane.
bool TPoolTravail::Reclame() {
  std::size_t n = taches_.load(std::memory_order_acquire);
  while (n > 0) {
    if (taches_.compare_exchange_weak(n, n - 1, std::memory_order_acq_rel)) return true;
  }
  return false;
}

// Whether a task was claimed within a short while, without taking the lock;
// the watch ends at once when the pool stops.
bool TPoolTravail::AttendEnTournant() {
  const auto limite = std::chrono::steady_clock::now() + std::chrono::microseconds(50);
  enTournant_.fetch_add(1);
  bool reclame = false;
  while (!(reclame = Reclame()) && !arret_.load() && std::chrono::steady_clock::now() <= limite)
    std::this_thread::yield();
  enTournant_.fetch_sub(1);
  return reclame;
}

void TPoolTravail::Boucle() {
  for (;;) {
    std::function<void()> tache;
    const bool reclame = AttendEnTournant();
    {
      std::unique_lock<std::mutex> garde(verrou_);
      if (!reclame) travail_.wait(garde, [this] { return arret_ || Reclame(); });
      if (arret_) return;
      const bool urgente = !urgentes_.empty();
      std::deque<std::function<void()>>& file = urgente ? urgentes_ : normales_;
      if (file.empty()) continue;  // cannot be: a claim follows a task
      tache = std::move(file.front());
      file.pop_front();
    }
    tache();
  }
}

}  // namespace vorsil::outil
