#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace vorsil::outil {

// Shares the process's descriptors and memory between the worker threads
// and the walk's own thread. Workers open files and folders inside the
// gate, together; when the walk's thread must redo a work that lacked a
// resource, it waits until no worker is inside and keeps them out while it
// works alone, holding no more than the one-thread harvest holds. A
// passage takes no lock while the walk's thread is not alone.
class TPorteRessources {
 public:
  // A worker's passage: waits while the walk's thread works alone.
  void Entre();
  void Sort();
  // The walk's thread alone: waits until no worker is inside.
  void Isole();
  void Libere();

 private:
  void Previens();

  std::mutex verrou_;
  std::condition_variable change_;
  std::atomic<unsigned> dedans_{0};
  std::atomic<bool> isole_{false};
};

// A worker inside the gate for its lifetime.
class TPassage {
 public:
  explicit TPassage(TPorteRessources& porte) : porte_(porte) { porte_.Entre(); }
  ~TPassage() { porte_.Sort(); }
  TPassage(const TPassage&) = delete;
  TPassage& operator=(const TPassage&) = delete;

 private:
  TPorteRessources& porte_;
};

// The walk's thread alone for its lifetime.
class TSeul {
 public:
  explicit TSeul(TPorteRessources& porte) : porte_(porte) { porte_.Isole(); }
  ~TSeul() { porte_.Libere(); }
  TSeul(const TSeul&) = delete;
  TSeul& operator=(const TSeul&) = delete;

 private:
  TPorteRessources& porte_;
};

}  // namespace vorsil::outil
