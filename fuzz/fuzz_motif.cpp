// The folder listing's pattern matcher on any pattern and name. Properties:
// "*.*" and "*" match every name; a pattern without wildcards matches
// exactly its own name, ASCII case aside; every pattern agrees with a plain
// table-filling matcher of the same rules.

#include <fuzzer/FuzzedDataProvider.h>

#include "Motif.h"
#include "Octets.h"
#include "Propriete.h"

namespace vorsil::fuzz {
namespace {

// "*" any run, "?" any one byte, other bytes equal once folded; "*.*" every
// name; an empty pattern or one holding "/" matches nothing. Fills the table of which
// pattern prefix matches which name prefix.
bool MotifDeReference(std::string_view motif, std::string_view nom) {
  if (motif.empty() || motif.find('/') != std::string_view::npos) return false;
  if (motif == "*.*") return true;  // with or without a dot
  const std::string m = PlieTexte(motif), n = PlieTexte(nom);
  std::vector<std::vector<char>> t(m.size() + 1, std::vector<char>(n.size() + 1, 0));
  t[0][0] = 1;
  for (std::size_t i = 1; i <= m.size(); ++i) {
    for (std::size_t j = 0; j <= n.size(); ++j) {
      if (m[i - 1] == '*') {
        t[i][j] = t[i - 1][j] || (j > 0 && t[i][j - 1]);
      } else if (j > 0) {
        t[i][j] = t[i - 1][j - 1] && (m[i - 1] == '?' || m[i - 1] == n[j - 1]);
      }
    }
  }
  return t[m.size()][n.size()] != 0;
}

}  // namespace
}  // namespace vorsil::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vorsil;
  using namespace vorsil::fuzz;
  FuzzedDataProvider donnees(data, size);
  const std::string motif = donnees.ConsumeRandomLengthString(64);
  const std::string nom = donnees.ConsumeRandomLengthString(256);

  Exige(CorrespondMotif("*.*", nom), "*.* matches every name");
  Exige(CorrespondMotif("*", nom), "* matches every name");
  const bool joker = motif.find_first_of("*?") != std::string::npos;
  const bool valide = !motif.empty() && motif.find('/') == std::string::npos;
  if (valide && !joker) {
    Exige(CorrespondMotif(motif, nom) == (PlieTexte(motif) == PlieTexte(nom)),
          "a pattern without wildcards matches exactly its own name");
  }
  if (valide) Exige(CorrespondMotif(motif, motif), "a pattern matches itself");
  Exige(CorrespondMotif(motif, nom) == MotifDeReference(motif, nom),
        "the matcher agrees with the reference");
  return 0;
}
