#include "Echappement.h"

#include "Cp1252.h"

namespace vorsil::outil {

namespace {

void Echappe(std::string& texte, unsigned char octet) {
  static constexpr char kChiffres[] = "0123456789abcdef";
  texte += "\\x";
  texte += kChiffres[octet >> 4];
  texte += kChiffres[octet & 15];
}

// The length of the well-formed UTF-8 sequence that begins at byte `i`
// (not ASCII) of `texte`, or 0 when none does.
std::size_t LongueurUtf8(std::string_view texte, std::size_t i) {
  const auto c = static_cast<unsigned char>(texte[i]);
  std::size_t n = 0;
  unsigned char bas = 0x80, haut = 0xBF;  // the bounds of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) bas = 0xA0;
    if (c == 0xED) haut = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) bas = 0x90;
    if (c == 0xF4) haut = 0x8F;
  } else {
    return 0;
  }
  if (i + n > texte.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto suite = static_cast<unsigned char>(texte[i + k]);
    if (suite < (k == 1 ? bas : 0x80) || suite > (k == 1 ? haut : 0xBF)) return 0;
  }
  return n;
}

}  // namespace

std::string ControlesEchappes(std::string_view octets, TLectureTerminal lecture, bool finsDeLigne) {
  const bool utf8 = lecture == TLectureTerminal::kUtf8;
  std::string texte;
  texte.reserve(octets.size());
  for (std::size_t i = 0; i < octets.size();) {
    const auto c = static_cast<unsigned char>(octets[i]);
    const std::size_t n = c < 0x80 || !utf8 ? 1 : LongueurUtf8(octets, i);
    if (finsDeLigne && (c == '\r' || c == '\n')) {
      texte += static_cast<char>(c);
    } else if (c == '\r') {
      texte += "\\r";
    } else if (c == '\n') {
      texte += "\\n";
    } else if (c == '\t') {
      texte += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      Echappe(texte, c);
    } else if (!utf8 && cp1252::VersUnicode(c) >= 0x80 && cp1252::VersUnicode(c) <= 0x9F) {
      Echappe(texte, c);  // a byte Windows-1252 leaves to a C1 character
    } else if (n == 0 && c <= 0x9F) {
      Echappe(texte, c);  // a C1 byte alone
    } else if (n == 2 && c == 0xC2 && static_cast<unsigned char>(octets[i + 1]) <= 0x9F) {
      Echappe(texte, c);  // U+0080 to U+009F
      Echappe(texte, static_cast<unsigned char>(octets[i + 1]));
    } else {
      texte.append(octets, i, n == 0 ? 1 : n);
    }
    i += n == 0 ? 1 : n;
  }
  return texte;
}

}  // namespace vorsil::outil
