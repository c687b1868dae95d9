/*
 * Runs a thread that waits for the destructor's signal and ends the process if the delay passes
 * first.
 */
#include "Garde.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

TGarde::TGarde(int secondes, std::string etape)
    : fil_([this, secondes, etape = std::move(etape)] {
        std::unique_lock<std::mutex> verrou(verrou_);
        if (fin_.wait_for(verrou, std::chrono::seconds(secondes), [this] { return termine_; }))
          return;
        std::fprintf(stderr, "FAIL!  %s: still blocked after %d s\n", etape.c_str(), secondes);
        std::fflush(stderr);
        // Skips exit handlers and static destructors, which could hang on the blocked thread.
        std::_Exit(EXIT_FAILURE);
      }) {}

TGarde::~TGarde() {
  {
    const std::lock_guard<std::mutex> verrou(verrou_);
    termine_ = true;
  }
  fin_.notify_one();
  fil_.join();
}
