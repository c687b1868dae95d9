#pragma once

namespace vorsil::test {

// While it lives, allocation number `rang` through operator new (0: the
// next one) throws std::bad_alloc, once; the others succeed as usual.
// The test program replaces operator new for this.
class TPanneMemoire {
 public:
  explicit TPanneMemoire(long rang);
  ~TPanneMemoire();
  TPanneMemoire(const TPanneMemoire&) = delete;
  TPanneMemoire& operator=(const TPanneMemoire&) = delete;
  // Whether the failing allocation was reached.
  bool Declenchee() const;
};

// Whether this process runs under Valgrind. Allocates nothing through
// operator new, so that it can run under Valgrind and under a TPanneMemoire.
bool SousValgrind();

// Whether allocations go through the test program's operator new, so that
// a TPanneMemoire can make one fail: not under Valgrind, which puts its own
// in place.
bool PanneMemoirePossible();

}  // namespace vorsil::test
