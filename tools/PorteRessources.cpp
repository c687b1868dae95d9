/*
 * Lets many threads be inside at once, or holds them all out for one that needs to be alone. Entre
 * and Sort keep the count dedans_, Isole and Libere the flag isole_, both under verrou_; each call
 * must be paired with its opposite.
 */
#include "PorteRessources.h"

namespace vorsil::outil {

void TPorteRessources::Entre() {
  std::unique_lock<std::mutex> garde(verrou_);
  change_.wait(garde, [this] { return !isole_; });
  ++dedans_;
}

void TPorteRessources::Sort() {
  {
    const std::lock_guard<std::mutex> garde(verrou_);
    --dedans_;
  }
  change_.notify_all();
}

void TPorteRessources::Isole() {
  std::unique_lock<std::mutex> garde(verrou_);
  isole_ = true;  // no worker enters from now on
  // The caller must not itself be inside, or the count never reaches 0.
  change_.wait(garde, [this] { return dedans_ == 0; });
}

void TPorteRessources::Libere() {
  {
    const std::lock_guard<std::mutex> garde(verrou_);
    isole_ = false;
  }
  change_.notify_all();
}

}  // namespace vorsil::outil
