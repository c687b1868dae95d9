#pragma once

#include <cstddef>
#include <string_view>

namespace vorsil {

// A run of bytes that grows at its end without being copied where the
// allocator can avoid it (a large block is moved by remapping its pages,
// not by copying them), and without touching the room it holds in reserve.
// So a line of N bytes costs about N bytes of memory, not 2 or 3 N.
// Throws std::bad_alloc when memory runs out; the bytes held stay then.
class TTamponOctets {
 public:
  TTamponOctets() = default;
  ~TTamponOctets();
  TTamponOctets(const TTamponOctets&) = delete;
  TTamponOctets& operator=(const TTamponOctets&) = delete;

  char* data() { return octets_; }
  const char* data() const { return octets_; }
  std::size_t size() const { return taille_; }
  std::size_t capacity() const { return capacite_; }
  bool empty() const { return taille_ == 0; }
  std::string_view vue() const { return {octets_, taille_}; }

  // Makes room for `capacite` bytes in all.
  void reserve(std::size_t capacite);
  // `octets` must not lie inside this buffer.
  void append(const char* octets, std::size_t n);
  void append(std::string_view octets) { append(octets.data(), octets.size()); }
  // Sets the size to `taille`; bytes beyond the old size are left as they
  // are (the caller fills them).
  void resize(std::size_t taille);
  void clear() { taille_ = 0; }

 private:
  char* octets_ = nullptr;
  std::size_t taille_ = 0;
  std::size_t capacite_ = 0;
};

}  // namespace vorsil
