#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The one lossless table between the list's bytes and characters:
// Windows-1252, with its five undefined bytes (0x81 0x8D 0x8F 0x90 0x9D)
// mapped to the code points of the same value. Every character of the
// table lies in UTF-16's basic plane: one unit a byte.
namespace vorsil::cp1252 {

// The character (a Unicode code point) that byte `octet` shows.
char32_t VersUnicode(unsigned char octet);
// The byte that shows `caractere`, or -1 when the table has none.
int VersOctet(char32_t caractere);
// UTF-8 text of Windows-1252 bytes.
std::string VersUtf8(std::string_view octets);

// Each byte's character as its UTF-16 unit, looked up once.
const std::array<char16_t, 256>& TableUtf16();

// The byte of UTF-16 unit `unite` at 0x80 or above, "?" when the table
// has none (a surrogate among them).
char OctetHautDe(char16_t unite);

// The byte of UTF-16 unit `unite`, "?" when the table has none (a
// surrogate among them).
inline char OctetDe(char16_t unite) {
  return unite < 0x80 ? static_cast<char>(unite) : OctetHautDe(unite);
}

// Writes the UTF-16 of `octets` from `sortie` on, one unit a byte (room
// for octets.size() units), leaving out the CR of each CR LF pair when
// `sansCR`; returns the end of what it wrote. `Unite` is char16_t, or
// wchar_t where that is UTF-16 (Windows).
template <class Unite>
Unite* EcritUtf16(std::string_view octets, Unite* sortie, bool sansCR = false) {
  const std::array<char16_t, 256>& table = TableUtf16();
  const std::size_t n = octets.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(octets[i]);
    if (sansCR && c == '\r' && i + 1 < n && octets[i + 1] == '\n') continue;
    *sortie++ = static_cast<Unite>(table[c]);
  }
  return sortie;
}

// The UTF-16 of `octets`, one unit a byte.
template <class Unite = char16_t>
std::basic_string<Unite> VersUtf16(std::string_view octets) {
  std::basic_string<Unite> texte(octets.size(), Unite{});
  EcritUtf16(octets, texte.data());
  return texte;
}

// The bytes of the `n` UTF-16 units from `texte`: a character the table
// cannot hold becomes "?", and so does a surrogate pair, as one character;
// a lone surrogate is one "?" too.
template <class Unite>
std::string DepuisUtf16(const Unite* texte, std::size_t n) {
  std::string octets(n, '\0');
  std::size_t j = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<char16_t>(texte[i]);
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < n) {
      const auto bas = static_cast<char16_t>(texte[i + 1]);
      if (bas >= 0xDC00 && bas < 0xE000) ++i;  // the pair is one character
    }
    octets[j++] = OctetDe(c);
  }
  octets.resize(j);
  return octets;
}

}  // namespace vorsil::cp1252
