// Source trees drawn from any bytes, built on disk and harvested on one
// thread and on eight. Property: both give the same list text, the same
// failure (type and message) and name the same file last, whatever the
// links, FIFOs, hidden entries and failing files of the tree.

#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>

#include <filesystem>

#include "ArbreAleatoire.h"
#include "Propriete.h"

namespace vorsil::fuzz {
namespace {

// A fresh folder for one input, removed after it.
class TDossier {
 public:
  TDossier() {
    std::string modele = (std::filesystem::temp_directory_path() / "vorsil-fuzz-XXXXXX").string();
    Exige(::mkdtemp(modele.data()) != nullptr, "a temporary folder can be made");
    chemin_ = modele;
  }
  ~TDossier() {
    std::error_code ignore;
    std::filesystem::remove_all(chemin_, ignore);
  }
  const std::string& Chemin() const { return chemin_; }

 private:
  std::string chemin_;
};

}  // namespace
}  // namespace vorsil::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  using namespace vorsil;
  FuzzedDataProvider fournisseur(donnees, taille);
  const fuzz::TDossier dossier;
  test::TOuvreurEnPanne ouvreur;
  test::TArbreAleatoire arbre(
      dossier.Chemin(), [&] { return unsigned{fournisseur.ConsumeIntegral<uint8_t>()}; }, ouvreur);
  arbre.Construit(fournisseur.ConsumeIntegralInRange<unsigned>(0, 60));
  const test::TIssue un = test::RecolteEnProcessus(dossier.Chemin(), 1, ouvreur);
  const test::TIssue huit = test::RecolteEnProcessus(dossier.Chemin(), 8, ouvreur);
  fuzz::Exige(un == huit, "eight threads harvest the bytes of one");
  return 0;
}
