// operator new for the whole test program: malloc, except for the one
// allocation that a TPanneMemoire makes fail.

#include "PanneMemoire.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>

namespace {

std::atomic<long> g_reste{-1};  // allocations before the failure; -1: none armed
std::atomic<bool> g_declenchee{false};

void* Alloue(std::size_t taille) {
  if (g_reste.load(std::memory_order_relaxed) >= 0 && g_reste.fetch_sub(1) == 0) {
    g_declenchee = true;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(taille == 0 ? 1 : taille)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t taille) {
  return Alloue(taille);
}
void* operator new[](std::size_t taille) {
  return Alloue(taille);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace vorsil::test {

TPanneMemoire::TPanneMemoire(long rang) {
  g_declenchee = false;
  g_reste = rang;
}

TPanneMemoire::~TPanneMemoire() {
  g_reste = -1;
}

bool TPanneMemoire::Declenchee() const {
  return g_declenchee;
}

bool PanneMemoirePossible() {
  // Valgrind maps its preloaded library, whose operator new the standard
  // library's own code then calls instead of this program's.
  std::ifstream carte("/proc/self/maps");
  for (std::string ligne; std::getline(carte, ligne);) {
    if (ligne.find("vgpreload") != std::string::npos) return false;
  }
  return true;
}

}  // namespace vorsil::test
