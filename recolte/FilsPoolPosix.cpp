#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "FilsPool.h"

namespace vorsil::outil {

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

void* Entree(void* corps) {
  (*static_cast<std::function<void()>*>(corps))();
  return nullptr;
}

}  // namespace

// POSIX threads with small stacks.
struct TFilsPool::THote {
  std::vector<pthread_t> fils;
};

TFilsPool::TFilsPool(std::function<void()> corps)
    : corps_(std::move(corps)), hote_(std::make_unique<THote>()) {}

TFilsPool::~TFilsPool() {
  Joint();
}

// Under RLIMIT_AS, as many as may start with the limit's 1/kPartLibre
// still left free, each counted at kParFil.
unsigned TFilsPool::Permis(unsigned voulus) {
  rlimit limite{};
  if (::getrlimit(RLIMIT_AS, &limite) != 0 || limite.rlim_cur == RLIM_INFINITY) return voulus;
  const rlim_t libre = limite.rlim_cur - limite.rlim_cur / kPartLibre;
  const rlim_t utilise = AdressesUtilisees();
  if (utilise >= libre) return 0;
  const rlim_t permis = (libre - utilise) / kParFil;
  return permis < voulus ? static_cast<unsigned>(permis) : voulus;
}

void TFilsPool::Reserve(unsigned nombre) {
  hote_->fils.reserve(nombre);
}

bool TFilsPool::Demarre() {
  pthread_attr_t attributs;
  if (::pthread_attr_init(&attributs) != 0) return false;
  ::pthread_attr_setstacksize(&attributs, kPile);
  pthread_t fil;
  const int erreur = ::pthread_create(&fil, &attributs, &Entree, &corps_);
  ::pthread_attr_destroy(&attributs);
  if (erreur != 0) return false;  // EAGAIN, ENOMEM
  hote_->fils.push_back(fil);     // reserved: does not throw
  return true;
}

void TFilsPool::Joint() {
  for (const pthread_t fil : hote_->fils) ::pthread_join(fil, nullptr);
  hote_->fils.clear();
}

}  // namespace vorsil::outil
