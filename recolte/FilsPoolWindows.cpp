#include <system_error>
#include <thread>
#include <vector>

#include "FilsPool.h"

namespace vorsil::outil {

// The standard library's threads, with their default stacks.
struct TFilsPool::THote {
  std::vector<std::thread> fils;
};

TFilsPool::TFilsPool(std::function<void()> corps)
    : corps_(std::move(corps)), hote_(std::make_unique<THote>()) {}

TFilsPool::~TFilsPool() {
  Joint();
}

unsigned TFilsPool::Permis(unsigned voulus) {
  return voulus;
}

void TFilsPool::Reserve(unsigned nombre) {
  hote_->fils.reserve(nombre);
}

bool TFilsPool::Demarre() {
  try {
    hote_->fils.emplace_back([this] { corps_(); });
    return true;
  } catch (const std::system_error&) {
    return false;  // refused
  }
}

void TFilsPool::Joint() {
  for (std::thread& fil : hote_->fils) {
    if (fil.joinable()) fil.join();
  }
  hote_->fils.clear();
}

}  // namespace vorsil::outil
