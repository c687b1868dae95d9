#include "TexteQt.h"

#include <array>

#include "Cp1252.h"

namespace vorsil {

namespace {

// The character of each byte, looked up once.
const std::array<char16_t, 256>& Caracteres() {
  static const std::array<char16_t, 256> table = [] {
    std::array<char16_t, 256> t{};
    for (int i = 0; i < 256; ++i) {
      t[i] = static_cast<char16_t>(cp1252::VersUnicode(static_cast<unsigned char>(i)));
    }
    return t;
  }();
  return table;
}

// The byte of character `c` of `texte` at `i` ('?' when the table has none;
// a surrogate pair counts as one character, and `i` then steps over both).
char Octet(const char16_t* texte, qsizetype n, qsizetype& i) {
  const char16_t c = texte[i];
  if (c < 0x80) return static_cast<char>(c);
  if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(texte[i + 1])) {
    ++i;
    return '?';
  }
  const int valeur = cp1252::VersOctet(c);
  return valeur < 0 ? '?' : static_cast<char>(valeur);
}

// The characters of `octets`, without the CR of each CR LF pair when
// `sansCR` is set; one pass, in place in the result.
QString Convertit(std::string_view octets, bool sansCR) {
  const std::array<char16_t, 256>& table = Caracteres();
  QString texte(static_cast<qsizetype>(octets.size()), Qt::Uninitialized);
  char16_t* const debut = reinterpret_cast<char16_t*>(texte.data());
  char16_t* sortie = debut;
  const std::size_t n = octets.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(octets[i]);
    if (sansCR && c == '\r' && i + 1 < n && octets[i + 1] == '\n') continue;
    *sortie++ = table[c];
  }
  texte.truncate(sortie - debut);
  return texte;
}

}  // namespace

QString VersTexteQt(std::string_view octets) {
  return Convertit(octets, false);
}

QString VersTexteQtLF(std::string_view octets) {
  return Convertit(octets, true);
}

std::string VersOctets(const QString& texte) {
  const qsizetype n = texte.size();
  const char16_t* const caracteres = reinterpret_cast<const char16_t*>(texte.constData());
  std::string octets(static_cast<std::size_t>(n), '\0');
  std::size_t j = 0;
  for (qsizetype i = 0; i < n; ++i) octets[j++] = Octet(caracteres, n, i);
  octets.resize(j);
  return octets;
}

QString RestreintAuTableau(const QString& texte) {
  return VersTexteQt(VersOctets(texte));
}

}  // namespace vorsil
