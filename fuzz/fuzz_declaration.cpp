// The reading of an entry on any bytes. Properties: a declaration read has
// a name without spacing; an entry's JSON form is well-formed UTF-8 with
// no control character left, and its "entry" field gives the entry's bytes
// back; the occurrences the search reports for highlighting are those of
// a plain reference, left to right, never overlapping.

#include <fuzzer/FuzzedDataProvider.h>

#include <optional>

#include "Cp1252.h"
#include "Declaration.h"
#include "EntreeJson.h"
#include "Octets.h"
#include "Propriete.h"
#include "Recherche.h"

namespace vorsil::fuzz {
namespace {

// Decodes one UTF-8 character at `i`; none when the bytes are not
// well-formed UTF-8.
std::optional<char32_t> Utf8(const std::string& s, std::size_t& i) {
  const auto c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  std::size_t n = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 ? 1 : 0;
  if (n == 0 || c > 0xF4 || i + n > s.size()) return std::nullopt;
  char32_t code = c & (0x3F >> n);
  for (; n > 0; --n) {
    const auto suite = static_cast<unsigned char>(s[i++]);
    if ((suite & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (suite & 0x3F);
  }
  return code;
}

// The bytes of the JSON string that begins at `i` (its opening quote),
// read back through the Windows-1252 table; none when it is malformed.
std::optional<std::string> ChaineLue(const std::string& json, std::size_t i) {
  if (i >= json.size() || json[i] != '"') return std::nullopt;
  std::string octets;
  for (++i; i < json.size();) {
    if (json[i] == '"') return octets;
    char32_t code;
    if (json[i] == '\\') {
      if (i + 1 >= json.size()) return std::nullopt;
      const char e = json[i + 1];
      i += 2;
      if (e == 'u') {
        if (i + 4 > json.size()) return std::nullopt;
        code = static_cast<char32_t>(std::stoul(json.substr(i, 4), nullptr, 16));
        i += 4;
      } else {
        const std::string_view echappes = "\"\\bfnrt";
        const std::string_view valeurs = "\"\\\b\f\n\r\t";
        const std::size_t k = echappes.find(e);
        if (k == std::string_view::npos) return std::nullopt;
        code = static_cast<unsigned char>(valeurs[k]);
      }
    } else {
      const auto lu = Utf8(json, i);
      if (!lu) return std::nullopt;
      code = *lu;
    }
    const int octet = cp1252::VersOctet(code);
    if (octet < 0) return std::nullopt;
    octets += static_cast<char>(octet);
  }
  return std::nullopt;
}

void VerifieJson(const std::string& entree) {
  const std::string json = EntreeJson(entree);
  for (std::size_t i = 0; i < json.size();) {
    const auto c = Utf8(json, i);
    Exige(c.has_value(), "the JSON line is well-formed UTF-8");
    Exige(*c >= 0x20 && !(*c >= 0x7F && *c <= 0x9F), "the JSON line holds no control character");
  }
  const std::string debut = "{\"entry\":";
  Exige(json.compare(0, debut.size(), debut) == 0 && json.back() == '}',
        "the JSON line is one object that begins with the entry");
  Exige(ChaineLue(json, debut.size()) == entree, "the entry field gives the entry back");
}

void VerifiePositions(const std::string& entree, const std::string& texte) {
  const TRecherche recherche(texte);
  const std::string plieEntree = PlieTexte(entree), plieTexte = PlieTexte(texte);
  const bool active = !texte.empty() && texte.find_first_of("\r\n") == std::string::npos;
  std::size_t attendue = active ? plieEntree.find(plieTexte) : std::string::npos;
  for (std::size_t i = recherche.Position(entree, 0);;
       i = recherche.Position(entree, i + texte.size())) {
    Exige(i == attendue, "each occurrence is the reference's next one");
    if (i == std::string::npos) return;
    attendue = plieEntree.find(plieTexte, i + texte.size());
  }
}

}  // namespace
}  // namespace vorsil::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vorsil;
  using namespace vorsil::fuzz;
  FuzzedDataProvider donnees(data, size);
  const std::string texte = donnees.ConsumeRandomLengthString(20);
  const std::string entree = donnees.ConsumeRemainingBytesAsString();
  if (const auto declaration = LitDeclaration(entree)) {
    Exige(!declaration->nom.empty(), "a declaration read has a name");
    for (const char c : declaration->nom) {
      Exige(static_cast<unsigned char>(c) > ' ', "a name holds no spacing");
    }
  }
  VerifieJson(entree);
  VerifiePositions(entree, texte);
  return 0;
}
