// List files of any bytes, loaded and saved through real files. Properties:
// the load gives the entries of a byte-by-byte reading of the load rules;
// the saved text is the list text and loads back to the same entries; after
// one load and save the bytes no longer change.

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "FichierListe.h"
#include "ListeApi.h"
#include "Propriete.h"

namespace vorsil::fuzz {
namespace {

// A folder of this run, on a memory file system when there is one, so that
// saves cost no disk writes; removed when the run ends.
const std::string& Dossier() {
  static const std::string dossier = [] {
    std::string modele = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                         std::string("/vorsil-fuzz-XXXXXX");
    Exige(::mkdtemp(modele.data()) != nullptr, "a working folder can be made");
    // Outlives the string, whose destructor runs before this handler.
    static char effacer[128];
    std::snprintf(effacer, sizeof effacer, "%s", modele.c_str());
    std::atexit([] { std::filesystem::remove_all(effacer); });
    return modele;
  }();
  return dossier;
}

void EcritBrut(const std::string& chemin, std::string_view octets) {
  std::ofstream(chemin, std::ios::binary | std::ios::trunc)
      .write(octets.data(), static_cast<std::streamsize>(octets.size()));
}

std::string LitBrut(const std::string& chemin) {
  std::ifstream entree(chemin, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(entree), {});
}

std::vector<std::string> Entrees(const TListeApi& liste) {
  std::vector<std::string> entrees;
  for (std::size_t i = 0; i < liste.Count(); ++i) entrees.emplace_back(liste.EntryAt(i));
  return entrees;
}

}  // namespace
}  // namespace vorsil::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vorsil;
  using namespace vorsil::fuzz;
  const std::string_view octets(reinterpret_cast<const char*>(data), size);
  const std::string source = Dossier() + "/source.txt";
  const std::string premiere = Dossier() + "/premiere.txt";
  const std::string seconde = Dossier() + "/seconde.txt";
  EcritBrut(source, octets);

  TListeApi chargee;
  chargee.Append(
      "une entr\xE9"
      "e d'avant");
  ChargeListe(chargee, source);
  const std::vector<std::string> entrees = Entrees(chargee);
  Exige(entrees == EntreesDeListe(octets), "the load follows the line-end rules");
  Exige(chargee.Capacity() == TListeApi::kCapaciteChargee, "a load raises the capacity");

  SauveListe(chargee, premiere);
  const std::string sauvee = LitBrut(premiere);
  Exige(sauvee == chargee.Text(), "a save writes the list text byte for byte");

  TListeApi rechargee;
  ChargeListe(rechargee, premiere);
  Exige(Entrees(rechargee) == entrees, "the saved text loads back to the same entries");
  SauveListe(rechargee, seconde);
  Exige(LitBrut(seconde) == sauvee, "after one load and save the bytes are stable");
  return 0;
}
