/*
 * Converts between Windows-1252 bytes and Unicode from a single 32-entry table, so both directions
 * agree. Byte to character is an index into it, character to byte a search through it, and the
 * UTF-8 and UTF-16 forms are built on these two.
 */
#include "Cp1252.h"

namespace vorsil::cp1252 {

namespace {

// Bytes 0x80 to 0x9F; every other byte is its own code point.
constexpr char32_t kPlage80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Three bytes are enough because the table's characters stay below 0x10000: 0x20AC gives E2 82 AC.
void AjouteUtf8(std::string& sortie, char32_t c) {
  if (c < 0x80) {
    sortie += static_cast<char>(c);
  } else if (c < 0x800) {
    sortie += static_cast<char>(0xC0 | (c >> 6));
    sortie += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    sortie += static_cast<char>(0xE0 | (c >> 12));
    sortie += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    sortie += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

char32_t VersUnicode(unsigned char octet) {
  return (octet >= 0x80 && octet <= 0x9F) ? kPlage80[octet - 0x80] : octet;
}

int VersOctet(char32_t caractere) {
  if (caractere < 0x80 || (caractere >= 0xA0 && caractere <= 0xFF)) {
    return static_cast<int>(caractere);
  }
  // Values 0x80 to 0x9F are searched too, as only some are in the table: 0x81 is found at i = 1
  // and gives 0x81, while 0x80 gives -1.
  for (int i = 0; i < 32; ++i) {
    if (kPlage80[i] == caractere) return 0x80 + i;
  }
  return -1;
}

std::string VersUtf8(std::string_view octets) {
  std::string sortie;
  sortie.reserve(octets.size());
  for (char c : octets) AjouteUtf8(sortie, VersUnicode(static_cast<unsigned char>(c)));
  return sortie;
}

const std::array<char16_t, 256>& TableUtf16() {
  // Built by the first call, then shared; concurrent first callers wait for it.
  static const std::array<char16_t, 256> table = [] {
    std::array<char16_t, 256> t{};
    for (int i = 0; i < 256; ++i)
      t[i] = static_cast<char16_t>(VersUnicode(static_cast<unsigned char>(i)));
    return t;
  }();
  return table;
}

char OctetHautDe(char16_t unite) {
  const int octet = VersOctet(unite);
  return octet < 0 ? '?' : static_cast<char>(octet);
}

}  // namespace vorsil::cp1252
