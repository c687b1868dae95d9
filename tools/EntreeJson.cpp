/*
 * Turns one entry into a JSON object by splitting it with PartiesEntree, reading its declaration
 * with LitDeclaration, and writing what they found through AjouteChamp. A step that fails leaves
 * its fields null without stopping the rest: an entry that does not split still comes out whole
 * under "entry", and one whose declaration cannot be read keeps its unit.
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

bool EstControle(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Appends `octets` to `json` as a JSON string: most bytes go as they are,
// the others through the table and the escapes.
void AjouteChaine(std::string& json, std::string_view octets) {
  static constexpr char kChiffres[] = "0123456789abcdef";
  json += '"';
  for (const char o : octets) {
    const auto octet = static_cast<unsigned char>(o);
    if (octet >= 0x20 && octet < 0x7F && octet != '"' && octet != '\\') {
      json += o;
      continue;
    }
    const char32_t c = cp1252::VersUnicode(octet);
    if (const std::string_view nomme = EchappementNomme(c); !nomme.empty()) {
      json += nomme;
    } else if (EstControle(c)) {
      json += "\\u00";
      json += kChiffres[(c >> 4) & 15];
      json += kChiffres[c & 15];
    } else {
      json += cp1252::VersUtf8(std::string_view(&o, 1));
    }
  }
  json += '"';
}

void AjouteChamp(std::string& json, std::string_view cle,
                 const std::optional<std::string>& valeur) {
  // The comma comes first, so a field must already stand in the object; EntreeJson writes "entry"
  // before any call.
  json += ",\"";
  json += cle;
  json += "\":";
  // An empty string is a value and gives "", distinct from null.
  if (valeur) {
    AjouteChaine(json, *valeur);
  } else {
    json += "null";
  }
}

}  // namespace

std::string EntreeJson(std::string_view entree) {
  std::optional<std::string> unite, genre, nom, bibliotheque, nomImporte;
  if (const auto parties = PartiesEntree(entree)) {
    unite = std::string(parties->unite);
    if (const auto declaration = LitDeclaration(parties->declaration)) {
      genre = std::string(NomDuGenre(declaration->genre));
      nom = declaration->nom;
      bibliotheque = declaration->bibliotheque;
      nomImporte = declaration->nomImporte;
    }
  }
  std::string json;
  json.reserve(2 * entree.size() + 100);
  json += "{\"entry\":";
  AjouteChaine(json, entree);
  AjouteChamp(json, "unit", unite);
  AjouteChamp(json, "kind", genre);
  AjouteChamp(json, "name", nom);
  AjouteChamp(json, "library", bibliotheque);
  AjouteChamp(json, "imported_name", nomImporte);
  json += '}';
  return json;
}

}  // namespace vorsil
