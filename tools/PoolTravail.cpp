#include "PoolTravail.h"

namespace vorsil::outil {

TPoolTravail::TPoolTravail(unsigned fils) {
  fils_.reserve(fils);
  for (unsigned i = 0; i < fils; ++i) fils_.emplace_back([this] { Boucle(); });
}

TPoolTravail::~TPoolTravail() {
  Arrete();
}

void TPoolTravail::Ajoute(std::function<void()> tache, bool urgente) {
  {
    const std::lock_guard<std::mutex> garde(verrou_);
    if (arret_) return;
    (urgente ? urgentes_ : normales_).push_back(std::move(tache));
  }
  travail_.notify_one();
}

void TPoolTravail::Arrete() {
  {
    const std::lock_guard<std::mutex> garde(verrou_);
    arret_ = true;
    urgentes_.clear();
    normales_.clear();
  }
  travail_.notify_all();
  for (std::thread& fil : fils_) {
    if (fil.joinable()) fil.join();
  }
}

void TPoolTravail::Boucle() {
  for (;;) {
    std::function<void()> tache;
    {
      std::unique_lock<std::mutex> garde(verrou_);
      travail_.wait(garde, [this] { return arret_ || !urgentes_.empty() || !normales_.empty(); });
      if (arret_) return;
      std::deque<std::function<void()>>& file = urgentes_.empty() ? normales_ : urgentes_;
      tache = std::move(file.front());
      file.pop_front();
    }
    tache();
  }
}

}  // namespace vorsil::outil
