#include "TexteQt.h"

#include "Cp1252.h"

namespace vorsil::qt {

namespace {

// The characters of `octets`, without the CR of each CR LF pair when
// `sansCR` is set; one pass, in place in the result.
QString Convertit(std::string_view octets, bool sansCR) {
  QString texte(static_cast<qsizetype>(octets.size()), Qt::Uninitialized);
  char16_t* const debut = reinterpret_cast<char16_t*>(texte.data());
  texte.truncate(cp1252::EcritUtf16(octets, debut, sansCR) - debut);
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
  return cp1252::DepuisUtf16(texte.utf16(), static_cast<std::size_t>(texte.size()));
}

QString RestreintAuTableau(const QString& texte) {
  return VersTexteQt(VersOctets(texte));
}

}  // namespace vorsil::qt
