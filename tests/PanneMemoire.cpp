// operator new for the whole test program: malloc, except for the one
// allocation that a TPanneMemoire makes fail.

#include "PanneMemoire.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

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

bool SousValgrind() {
  // Valgrind maps its preloaded library. The map is read with the C
  // library only: this program's operator new, which Valgrind replaces,
  // would pair its blocks with a free() of its own (a mismatched free).
  std::FILE* carte = std::fopen("/proc/self/maps", "r");
  if (carte == nullptr) return false;
  constexpr std::string_view kMarque = "vgpreload";
  char tampon[4096];
  std::size_t garde = 0;  // bytes kept from the previous read, which may start the mark
  bool trouve = false;
  while (!trouve) {
    const std::size_t lus = std::fread(tampon + garde, 1, sizeof tampon - garde, carte);
    if (lus == 0) break;
    const std::string_view lu(tampon, garde + lus);
    trouve = lu.find(kMarque) != std::string_view::npos;
    garde = std::min(lu.size(), kMarque.size() - 1);
    std::memmove(tampon, lu.data() + lu.size() - garde, garde);
  }
  std::fclose(carte);
  return trouve;
}

bool PanneMemoirePossible() {
  // Valgrind's preloaded library puts its operator new in place of this
  // program's, for the standard library's code as for this program's.
  return !SousValgrind();
}

}  // namespace vorsil::test
