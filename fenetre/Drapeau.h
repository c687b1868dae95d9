#pragma once

namespace vorsil {

// Sets a flag for the life of the object, even when an exception leaves:
// the shells and the editors use it to know that a change of their own is
// under way.
class TDrapeau {
 public:
  explicit TDrapeau(bool& drapeau) : drapeau_(drapeau) { drapeau_ = true; }
  ~TDrapeau() { drapeau_ = false; }
  TDrapeau(const TDrapeau&) = delete;
  TDrapeau& operator=(const TDrapeau&) = delete;

 private:
  bool& drapeau_;
};

}  // namespace vorsil
