#pragma once

#include <string>
#include <string_view>

// The one lossless table between the list's bytes and characters:
// Windows-1252, with its five undefined bytes (0x81 0x8D 0x8F 0x90 0x9D)
// mapped to the code points of the same value.
namespace vorsil::cp1252 {

// The character (a Unicode code point) that byte `octet` shows.
char32_t VersUnicode(unsigned char octet);
// The byte that shows `caractere`, or -1 when the table has none.
int VersOctet(char32_t caractere);
// UTF-8 text of Windows-1252 bytes.
std::string VersUtf8(std::string_view octets);

}  // namespace vorsil::cp1252
