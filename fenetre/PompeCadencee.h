#pragma once

#include <chrono>
#include <functional>
#include <utility>

#include "Cadence.h"
#include "IPompeEvenements.h"

namespace vorsil {

// The event pump of a build, paced for both shells: every call runs the
// shell's light pass (`legere`: the work posted to the application's own
// objects, queued calls and the repaints asked for, which costs next to
// nothing when none waits); the full pass (`complete`: the window system's
// whole queue, input and timers) runs instead when the last one is
// kIntervalle old or more, the first call always. A click then waits at
// most that long, and runs between two files. Neither pass may throw.
class TPompeCadencee : public IPompeEvenements {
 public:
  using THorloge = TCadence::THorloge;
  static constexpr std::chrono::milliseconds kIntervalle{2};

  // `horloge` gives the time (default: the steady clock).
  TPompeCadencee(std::function<void()> complete, std::function<void()> legere,
                 THorloge horloge = {})
      : complete_(std::move(complete)),
        legere_(std::move(legere)),
        cadence_(kIntervalle, std::move(horloge)) {}
  void SetHorloge(THorloge horloge) { cadence_.SetHorloge(std::move(horloge)); }

  void Pompe() override {
    if (cadence_.Permet()) {
      complete_();
    } else {
      legere_();
    }
  }

 private:
  std::function<void()> complete_;
  std::function<void()> legere_;
  TCadence cadence_;  // the pace of the full passes
};

}  // namespace vorsil
