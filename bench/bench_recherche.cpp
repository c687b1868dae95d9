// The search over a list of 1,000,000 entries, in memory: the list file
// named on the command line is loaded with ChargeListe and, when it holds
// fewer entries, repeated until it holds 1,000,000.
//   bench_recherche [benchmark options] LISTE

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "EListeErreur.h"
#include "FichierListe.h"
#include "ListeApi.h"
#include "Recherche.h"

namespace {

using vorsil::TListeApi;
using vorsil::TRecherche;

constexpr std::size_t kEntrees = 1000000;

// The list the benchmarks search, made once.
TListeApi& Liste() {
  static TListeApi liste;
  return liste;
}

// Loads `chemin` and repeats its entries until the list holds kEntrees.
bool PrepareListe(const std::string& chemin) {
  TListeApi& liste = Liste();
  try {
    vorsil::ChargeListe(liste, chemin);
  } catch (const vorsil::EListeErreur& erreur) {
    std::fprintf(stderr, "bench_recherche: %s\n", erreur.what());
    return false;
  }
  const std::size_t lues = liste.Count();
  if (lues == 0) return false;
  liste.BeginUpdate();
  for (std::size_t i = 0; liste.Count() < kEntrees; ++i) {
    liste.Append(std::string(liste.EntryAt(i % lues)));
  }
  liste.EndUpdate();
  return true;
}

// One search over the whole text, the way the command scans it: matches
// counted, bytes read reported.
void RechercheTexte(benchmark::State& etat, std::string motif) {
  const TListeApi& liste = Liste();
  const TRecherche recherche(motif);
  std::size_t trouvees = 0;
  for (auto _ : etat) {
    trouvees = 0;
    recherche.Parcourt(liste.Text(), [&](std::string_view) { ++trouvees; });
    benchmark::DoNotOptimize(trouvees);
  }
  etat.counters["entrees"] = static_cast<double>(liste.Count());
  etat.counters["trouvees"] = static_cast<double>(trouvees);
  etat.SetBytesProcessed(static_cast<std::int64_t>(etat.iterations() * liste.Text().size()));
}

// The same search entry by entry (count, entry at, contains), the way a
// list pane is searched.
void RechercheParEntree(benchmark::State& etat, std::string motif) {
  const TListeApi& liste = Liste();
  const TRecherche recherche(motif);
  std::size_t trouvees = 0;
  for (auto _ : etat) {
    trouvees = 0;
    const std::size_t n = liste.Count();
    for (std::size_t i = 0; i < n; ++i) trouvees += recherche.Contient(liste.EntryAt(i)) ? 1 : 0;
    benchmark::DoNotOptimize(trouvees);
  }
  etat.counters["trouvees"] = static_cast<double>(trouvees);
}

// Loading the list file itself (the size it has on disk, not repeated).
void Chargement(benchmark::State& etat, std::string chemin) {
  std::size_t entrees = 0;
  for (auto _ : etat) {
    TListeApi liste;
    vorsil::ChargeListe(liste, chemin);
    entrees = liste.Count();
    benchmark::DoNotOptimize(entrees);
  }
  etat.counters["entrees"] = static_cast<double>(entrees);
}

// Patterns: the common case, one that matches rarely, one that matches
// often, one that matches every entry and one that matches none.
constexpr const char* kMotifs[][2] = {
    {"move", "move"},    {"rare", "CreateWindowEx"}, {"souvent", "cdecl"},
    {"toutes", "unit "}, {"aucune", "zzqx"},
};

void Enregistre(const std::string& chemin) {
  for (const auto& [nom, motif] : kMotifs) {
    benchmark::RegisterBenchmark((std::string("Recherche/") + nom).c_str(), RechercheTexte,
                                 std::string(motif))
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("RechercheParEntree/move", RechercheParEntree, std::string("move"))
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Chargement", Chargement, chemin)->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_recherche [benchmark options] LISTE\n");
    return 2;
  }
  if (!PrepareListe(argv[1])) return 1;
  Enregistre(argv[1]);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
