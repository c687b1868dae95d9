/*
 * Turns one Windows-1252 list entry into a JSON object in UTF-8. The entry is split, then its
 * declaration is parsed, and whatever each step yields fills optional fields written in a fixed
 * order. Strings pass through ChaineJson, which copies plain runs and escapes the rest.
 */
#include "EntreeJson.h"

#include <optional>

#include "Cp1252.h"
#include "Declaration.h"
#include "PartiesEntree.h"

namespace vorsil {

namespace {

// The escape of `c` when JSON or a terminal needs one, or nothing.
std::string_view EchappementNomme(char32_t c) {
  switch (c) {
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    case '\b':
      return "\\b";
    case '\f':
      return "\\f";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default:
      return {};
  }
}

// Covers 0x81, which the table maps to U+0081; byte 0x80 becomes the euro sign and passes
// unescaped.
bool EstControle(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// `cle` is written unescaped, and the leading comma needs a field before it.
void AjouteChamp(std::string& json, std::string_view cle,
                 const std::optional<std::string>& valeur) {
  json += ",\"";
  json += cle;
  json += "\":";
  json += valeur ? ChaineJson(*valeur) : "null";
}

}  // namespace

std::string ChaineJson(std::string_view octets) {
  static constexpr char kChiffres[] = "0123456789abcdef";
  std::string json = "\"";
  std::size_t sur = 0;  // start of the run of bytes that need no escape
  // The extra pass at size() flushes the last run; its `c` of 0 is never written.
  for (std::size_t i = 0; i <= octets.size(); ++i) {
    const char32_t c =
        i < octets.size() ? cp1252::VersUnicode(static_cast<unsigned char>(octets[i])) : 0;
    const std::string_view nomme = EchappementNomme(c);
    if (i < octets.size() && nomme.empty() && !EstControle(c)) continue;
    json += cp1252::VersUtf8(octets.substr(sur, i - sur));
    sur = i + 1;
    if (i == octets.size()) break;
    if (!nomme.empty()) {
      json += nomme;
    } else {
      json += "\\u00";
      json += kChiffres[(c >> 4) & 15];
      json += kChiffres[c & 15];
    }
  }
  json += '"';
  return json;
}

std::string EntreeJson(std::string_view entree) {
  std::optional<std::string> unite, genre, nom, bibliotheque, nomImporte;
  // A failed split leaves all five null; a failed parse still keeps the unit.
  if (const auto parties = PartiesEntree(entree)) {
    unite = std::string(parties->unite);
    if (const auto declaration = LitDeclaration(parties->declaration)) {
      genre = std::string(NomDuGenre(declaration->genre));
      nom = declaration->nom;
      bibliotheque = declaration->bibliotheque;
      nomImporte = declaration->nomImporte;
    }
  }
  std::string json = "{\"entry\":" + ChaineJson(entree);
  AjouteChamp(json, "unit", unite);
  AjouteChamp(json, "kind", genre);
  AjouteChamp(json, "name", nom);
  AjouteChamp(json, "library", bibliotheque);
  AjouteChamp(json, "imported_name", nomImporte);
  json += '}';
  return json;
}

}  // namespace vorsil
