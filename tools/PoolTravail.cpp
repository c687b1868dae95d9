/*
 * Runs queued tasks on a fixed set of threads looping in Boucle, which sleep on travail_ until a
 * task or the stop comes. verrou_ guards both queues and arret_, while taches_ mirrors their
 * combined length so that an idle thread can watch for work without the lock. Stopping is final:
 * waiting tasks are dropped, running ones finish, and the threads are joined.
 */
#include "PoolTravail.h"

#include <new>
#include <system_error>

namespace vorsil::outil {

TPoolTravail::TPoolTravail(unsigned fils) {
  // An exception leaving the constructor would destroy fils_ with joinable threads in it, which
  // terminates the program.
  try {
    fils_.reserve(fils);
    for (unsigned i = 0; i < fils; ++i) fils_.emplace_back([this] { Boucle(); });
  } catch (const std::system_error&) {
    // Refused (EAGAIN, ENOMEM): the threads already started do the work.
  } catch (const std::bad_alloc&) {
  }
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
  for (std::thread& fil : fils_) {
    if (fil.joinable()) fil.join();
  }
}

// Whether a task came within a short while, without taking the lock.
bool TPoolTravail::AttendEnTournant() {
  const auto limite = std::chrono::steady_clock::now() + std::chrono::microseconds(50);
  while (taches_.load(std::memory_order_acquire) == 0) {
    if (std::chrono::steady_clock::now() > limite) return false;
    std::this_thread::yield();
  }
  return true;
}

void TPoolTravail::Boucle() {
  for (;;) {
    std::function<void()> tache;
    // The result is ignored: another thread may take the task first, so the locked wait below
    // decides.
    AttendEnTournant();
    {
      std::unique_lock<std::mutex> garde(verrou_);
      travail_.wait(garde, [this] { return arret_ || !urgentes_.empty() || !normales_.empty(); });
      if (arret_) return;
      std::deque<std::function<void()>>& file = urgentes_.empty() ? normales_ : urgentes_;
      tache = std::move(file.front());
      file.pop_front();
      taches_.fetch_sub(1, std::memory_order_relaxed);
    }
    // Run without the lock, so other threads can queue and take tasks meanwhile; an exception
    // leaving the task would terminate the program.
    tache();
  }
}

}  // namespace vorsil::outil
