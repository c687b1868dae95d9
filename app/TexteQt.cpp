#include "TexteQt.h"

#include "Cp1252.h"

namespace vorsil {

namespace {

// Calls `octet` with the byte of each character of `texte` ('?' when the
// table has none; a surrogate pair counts as one character).
template <class Octet>
void PourChaqueOctet(const QString& texte, Octet&& octet) {
  const qsizetype n = texte.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = texte[i];
    if (c.isHighSurrogate() && i + 1 < n && texte[i + 1].isLowSurrogate()) {
      ++i;
      octet('?');
      continue;
    }
    const int valeur = cp1252::VersOctet(c.unicode());
    octet(valeur < 0 ? '?' : static_cast<char>(valeur));
  }
}

}  // namespace

QString VersTexteQt(std::string_view octets) {
  QString texte(static_cast<qsizetype>(octets.size()), Qt::Uninitialized);
  QChar* sortie = texte.data();
  for (char c : octets) {
    *sortie++ = QChar(static_cast<char16_t>(cp1252::VersUnicode(static_cast<unsigned char>(c))));
  }
  return texte;
}

std::string VersOctets(const QString& texte) {
  std::string octets;
  octets.reserve(static_cast<std::size_t>(texte.size()));
  PourChaqueOctet(texte, [&](char c) { octets += c; });
  return octets;
}

QString RestreintAuTableau(const QString& texte) {
  return VersTexteQt(VersOctets(texte));
}

}  // namespace vorsil
