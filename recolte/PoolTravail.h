#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace vorsil::outil {

class TFilsPool;

// A fixed set of worker threads running tasks in two lanes: urgent tasks
// (folder listings the walk will soon need) before normal ones (files),
// each lane in the order it was filled. A task must not throw. Stop (or
// the destructor) drops the tasks not started and waits for the running
// ones, so whatever the tasks use must outlive the call. An idle thread
// watches for work a few microseconds before it sleeps, so that a stream
// of small tasks does not pay a wake-up for each: a task wakes a sleeping
// thread only when fewer threads watch than tasks wait.
class TPoolTravail {
 public:
  // Starts up to `fils` threads: as many as the system grants (a refused
  // thread, for want of processes or memory, ends the starting; none may
  // start at all). Under a limit of the address space, threads start only
  // while much of it is left to the calling thread. Fils() says how many
  // run.
  explicit TPoolTravail(unsigned fils);
  ~TPoolTravail();
  TPoolTravail(const TPoolTravail&) = delete;
  TPoolTravail& operator=(const TPoolTravail&) = delete;

  void Ajoute(std::function<void()> tache, bool urgente);
  // Drops the waiting tasks, lets the running ones end and joins the
  // threads; later tasks are dropped. Idempotent.
  void Arrete();
  // The threads started.
  unsigned Fils() const { return nombre_; }

 private:
  void Boucle();
  bool Reclame();
  bool AttendEnTournant();

  std::mutex verrou_;
  std::condition_variable travail_;
  std::deque<std::function<void()>> urgentes_;
  std::deque<std::function<void()>> normales_;
  std::atomic<bool> arret_{false};          // set under the lock; read without it while watching
  std::atomic<std::size_t> taches_{0};      // tasks waiting, not yet claimed
  std::atomic<std::size_t> enTournant_{0};  // threads watching for work
  std::unique_ptr<TFilsPool> fils_;
  unsigned nombre_ = 0;
};

// Stops a pool when it goes out of scope: declared after the objects that
// give the pool tasks, it stops the pool before they are destroyed.
class TArretPool {
 public:
  explicit TArretPool(TPoolTravail& pool) : pool_(pool) {}
  ~TArretPool() { pool_.Arrete(); }
  TArretPool(const TArretPool&) = delete;
  TArretPool& operator=(const TArretPool&) = delete;

 private:
  TPoolTravail& pool_;
};

}  // namespace vorsil::outil
