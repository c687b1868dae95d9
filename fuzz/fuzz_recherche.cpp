// The search on any list and any search text. Property: the entries found
// are those of a plain reference (fold both, substring test) on the same
// list, in order, whether the search tests each entry, scans the list text
// or streams the list file in reads of any size.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstring>

#include "ListeApi.h"
#include "Octets.h"
#include "Propriete.h"
#include "Recherche.h"

namespace vorsil::fuzz {
namespace {

std::vector<std::string> Reference(const std::vector<std::string>& entrees,
                                   std::string_view texte) {
  std::vector<std::string> trouvees;
  const std::string cherche = PlieTexte(texte);
  for (const std::string& e : entrees) {
    // An empty search text finds nothing: without this test, find would return 0 for it and every
    // entry would count as found.
    if (!cherche.empty() && PlieTexte(e).find(cherche) != std::string::npos) trouvees.push_back(e);
  }
  return trouvees;
}

std::vector<std::string> ParEntree(const TRecherche& recherche, const TListeApi& liste) {
  std::vector<std::string> trouvees;
  for (std::size_t i = 0; i < liste.Count(); ++i) {
    if (recherche.Contient(liste.EntryAt(i))) trouvees.emplace_back(liste.EntryAt(i));
  }
  return trouvees;
}

std::vector<std::string> ParTexte(const TRecherche& recherche, const TListeApi& liste) {
  std::vector<std::string> trouvees;
  recherche.Parcourt(liste.Text(), [&](std::string_view e) { trouvees.emplace_back(e); });
  return trouvees;
}

// Feeds the bytes through reads of at most morceau, so a match can straddle two of them. With 7
// bytes, morceau 3 and a larger buffer, the reads give 3, 3, 1 and then 0, the end of the data.
std::vector<std::string> ParFlux(const TRecherche& recherche, std::string_view octets,
                                 std::size_t morceau) {
  std::vector<std::string> trouvees;
  std::size_t pos = 0;
  auto lire = [&](char* tampon, std::size_t taille) {
    const std::size_t n = std::min({taille, morceau, octets.size() - pos});
    std::memcpy(tampon, octets.data() + pos, n);
    pos += n;
    return n;
  };
  const bool une =
      recherche.ParcourtFlux(lire, [&](std::string_view e) { trouvees.emplace_back(e); });
  // The return value must agree with the callback: true exactly when at least one entry was
  // delivered.
  Exige(une == !trouvees.empty(), "the stream search says whether it found something");
  return trouvees;
}

}  // namespace
}  // namespace vorsil::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vorsil;
  using namespace vorsil::fuzz;
  FuzzedDataProvider donnees(data, size);
  // At least 1, since a limit of 0 would make every read return 0, as at the end of the data.
  const std::size_t morceau = donnees.ConsumeIntegralInRange<std::size_t>(1, 512);
  const std::string texte = donnees.ConsumeRandomLengthString(40);
  // Takes all the bytes left, so it has to come after the other draws.
  const std::string octets = donnees.ConsumeRemainingBytesAsString();

  TListeApi liste;
  // The list gets the text with its line ends normalised, while the reference and the stream start
  // from the raw bytes, so a difference in line-end handling would also show below.
  liste.RemplaceTexte(NormaliseFinsDeLigne(octets));
  const std::vector<std::string> attendues = Reference(EntreesDeListe(octets), texte);
  const TRecherche recherche(texte);
  Exige(ParEntree(recherche, liste) == attendues, "each entry tested gives the reference");
  Exige(ParTexte(recherche, liste) == attendues, "the scan of the list text gives the reference");
  Exige(ParFlux(recherche, octets, morceau) == attendues,
        "the stream of the list file gives the reference");
  return 0;
}
