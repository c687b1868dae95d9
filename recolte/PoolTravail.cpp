#include "PoolTravail.h"

#include <new>
#include <thread>

#include "FilsPool.h"

namespace vorsil::outil {

TPoolTravail::TPoolTravail(unsigned fils) {
  try {
    fils_ = std::make_unique<TFilsPool>([this] { Boucle(); });
    fils_->Reserve(fils);
  } catch (const std::bad_alloc&) {
    fils_.reset();
    return;
  }
  fils = TFilsPool::Permis(fils);
  while (nombre_ < fils && fils_->Demarre()) ++nombre_;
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
