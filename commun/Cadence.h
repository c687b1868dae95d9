#pragma once

#include <chrono>
#include <functional>
#include <utility>

namespace vorsil {

// The pace of work asked for faster than any screen shows (a label's
// repaint, the scroll ranges, a terminal's status line): the work is let
// through at most once an interval, the first time always. No timer: the
// clock is read when the work is asked for.
class TCadence {
 public:
  using TInstant = std::chrono::steady_clock::time_point;
  using THorloge = std::function<TInstant()>;

  // `horloge` gives the time (default, or empty: the steady clock).
  explicit TCadence(std::chrono::steady_clock::duration intervalle, THorloge horloge = {})
      : intervalle_(intervalle), horloge_(std::move(horloge)) {}

  void SetHorloge(THorloge horloge) { horloge_ = std::move(horloge); }

  // Whether the work may be done now: never done yet, or last done an
  // interval ago or more. When it may, now counts as its last time.
  bool Permet() {
    const TInstant maintenant = Maintenant();
    if (!EchuA(maintenant)) return false;
    Note(maintenant);
    return true;
  }
  // Whether Permet would let the work through now, counting nothing.
  bool Echu() const { return EchuA(Maintenant()); }
  // The work was done now regardless: the next falls due an interval on.
  void Marque() { Note(Maintenant()); }
  // Forgets the last time: the next Permet lets the work through.
  void Oublie() { fait_ = false; }

 private:
  TInstant Maintenant() const { return horloge_ ? horloge_() : std::chrono::steady_clock::now(); }
  bool EchuA(TInstant maintenant) const { return !fait_ || maintenant - dernier_ >= intervalle_; }
  void Note(TInstant maintenant) {
    dernier_ = maintenant;
    fait_ = true;
  }

  std::chrono::steady_clock::duration intervalle_;
  THorloge horloge_;
  bool fait_ = false;
  TInstant dernier_{};
};

}  // namespace vorsil
