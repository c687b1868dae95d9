// The harvest of a source tree through the libraries, in one process, so
// that the work can be told apart from the cost of starting `vorsil`:
// the walk alone, the walk with every file's lines read, and the whole
// harvest into an API list.
//   bench_recolte [benchmark options] [DOSSIER]

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "AnalyseFichier.h"
#include "EtiquetteMuette.h"
#include "LecteurLignes.h"
#include "ListeApi.h"
#include "Plateforme.h"
#include "ReglagesRecolte.h"
#include "ScruteDossier.h"

namespace {

using namespace vorsil;

// Runs the harvest's walk of `dossier` (RegleRecolte's settings) and calls
// `fichier` with every path.
template <class Fichier>
void Parcourt(const std::string& dossier, Fichier&& fichier) {
  auto listage = SystemeListageHote();
  TScruteDossier scrute(*listage);
  scrute.Dossier = dossier;
  RegleRecolte(scrute);
  scrute.OnFichier = [&](TScruteDossier&, std::string nom) { fichier(nom); };
  scrute.Execute();
}

void Parcours(benchmark::State& etat, std::string dossier) {
  std::size_t fichiers = 0;
  for (auto _ : etat) {
    fichiers = 0;
    Parcourt(dossier, [&](const std::string&) { ++fichiers; });
  }
  etat.SetLabel(std::to_string(fichiers) + " fichiers");
}

void Lecture(benchmark::State& etat, std::string dossier) {
  auto ouvreur = OuvreurFichiersHote();
  std::size_t lignes = 0;
  for (auto _ : etat) {
    lignes = 0;
    Parcourt(dossier, [&](const std::string& nom) {
      auto fichier = ouvreur->Ouvre(nom);
      TLecteurLignes lecteur(*fichier);
      while (!lecteur.FinDeFichier()) {
        benchmark::DoNotOptimize(lecteur.LitLigne());
        ++lignes;
      }
      fichier->Ferme();
    });
  }
  etat.SetLabel(std::to_string(lignes) + " lignes");
}

void Recolte(benchmark::State& etat, std::string dossier) {
  auto ouvreur = OuvreurFichiersHote();
  TEtiquetteMuette compte, derniere;
  std::size_t entrees = 0;
  for (auto _ : etat) {
    TListeApi liste;
    Parcourt(dossier, [&](const std::string& nom) {
      AnalyseFichier(nom, *ouvreur, liste, compte, derniere);
    });
    entrees = liste.Count();
  }
  etat.SetLabel(std::to_string(entrees) + " entrees");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc > 2) {
    std::fprintf(stderr, "usage: bench_recolte [benchmark options] [DOSSIER]\n");
    return 2;
  }
  const std::string dossier = argc == 2 ? argv[1] : "/usr/share/fpcsrc/3.2.2";
  benchmark::RegisterBenchmark("Recolte/parcours", Parcours, dossier)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Recolte/lecture", Lecture, dossier)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Recolte/complete", Recolte, dossier)->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
