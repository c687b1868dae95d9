/*
 * Grows one realloc'd block that the destructor frees. append goes through resize and resize
 * through reserve; the size is set only once the room exists, so a failed growth changes nothing.
 */
#include "TamponOctets.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace vorsil {

TTamponOctets::~TTamponOctets() {
  std::free(octets_);
}

void TTamponOctets::reserve(std::size_t capacite) {
  if (capacite <= capacite_) return;
  void* nouveau = std::realloc(octets_, capacite);
  if (nouveau == nullptr) throw std::bad_alloc();
  octets_ = static_cast<char*>(nouveau);
  capacite_ = capacite;
}

void TTamponOctets::resize(std::size_t taille) {
  if (taille > capacite_) {
    // From capacity 100, size 101 asks for 200 and size 350 for 350; past half the range, doubling
    // would wrap.
    const std::size_t double_ =
        capacite_ > (static_cast<std::size_t>(-1) >> 1) ? taille : capacite_ * 2;
    reserve(taille > double_ ? taille : double_);
  }
  taille_ = taille;
}

void TTamponOctets::append(const char* octets, std::size_t n) {
  if (n == 0) return;
  const std::size_t debut = taille_;
  // Tested by subtraction, since debut + n could wrap to a small size and memcpy would then write
  // past the block.
  if (n > static_cast<std::size_t>(-1) - debut) throw std::bad_alloc();
  resize(debut + n);
  std::memcpy(octets_ + debut, octets, n);
}

}  // namespace vorsil
