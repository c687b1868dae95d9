// The Win32 window's figures, in an X server under Wine (bench/windows.sh)
// or on Windows: the harvest of a source tree through the window (the
// real main window shown, labels painted after every entry, the event
// pump between files) against the same harvest as the command-line tool
// runs it, in the same process; the load of 1,000,000 entries with the
// memory it takes; a search over them; a full repaint of the list pane at
// its top and in its middle; the status labels' cost per entry.
//   bench_fenetre_win32 DOSSIER FICHIER_TEMPORAIRE
// windows.h comes first: psapi.h needs it.
// clang-format off
#include <windows.h>
#include <psapi.h>
// clang-format on

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "AnalyseFichier.h"
#include "FichierListe.h"
#include "Plateforme.h"
#include "Pompe.h"
#include "Recherche.h"
#include "Texte.h"
#include "win32/VorsilUnit1.h"
#include "win32/VorsilUnitAide.h"

namespace {

using THorloge = std::chrono::steady_clock;
using vorsil::win32::TForm1;

// The period is a ratio of double, so fractions of a millisecond survive: 1,500 microseconds give
// 1.5.
double Ms(THorloge::duration duree) {
  return std::chrono::duration<double, std::milli>(duree).count();
}

// Takes the vector by value, so sorting leaves the caller's order alone. The list must hold at
// least one value. With 3 values the result is index 1, the true middle; with 50 it is index 25,
// the upper of the two middle ones.
double Mediane(std::vector<double> valeurs) {
  std::sort(valeurs.begin(), valeurs.end());
  return valeurs[valeurs.size() / 2];
}

// Times each run separately and returns the median in milliseconds, so one slow run does not shift
// the figure. `fois` must be at least 1, since Mediane needs a value.
template <class Action>
double Mesure(int fois, Action&& action) {
  std::vector<double> temps;
  for (int i = 0; i < fois; ++i) {
    const auto t0 = THorloge::now();
    action();
    temps.push_back(Ms(THorloge::now() - t0));
  }
  return Mediane(temps);
}

struct TMemoire {
  double courante, pic;  // working set, MB
};

TMemoire Memoire() {
  PROCESS_MEMORY_COUNTERS m{};
  m.cb = sizeof(m);
  ::K32GetProcessMemoryInfo(::GetCurrentProcess(), &m, sizeof(m));
  // 1048576 bytes make one MB. The peak covers the process since its start, so it also includes
  // the harvests run before the load.
  return {m.WorkingSetSize / 1048576.0, m.PeakWorkingSetSize / 1048576.0};
}

// A label that shows nothing: the command-line tool's harvest.
class TMuette : public vorsil::IEtiquette {
 public:
  void SetText(std::string_view) override {}
  void Repaint() override {}
};

void Recolte(TForm1& form1, const std::string& dossier) {
  form1.RichEdit1.Liste().Clear();
  auto& scrute = form1.Logique().ScruteDossier1;
  scrute.Dossier = dossier;
  scrute.Execute();
  vorsil::win32::VideFileMessages(form1.Hwnd());
}

std::size_t RecolteOutil(const std::string& dossier) {
  auto systeme = vorsil::SystemeListageHote();
  auto ouvreur = vorsil::OuvreurFichiersHote();
  vorsil::TListeApi liste;
  TMuette muette;
  vorsil::TScruteDossier scrute(*systeme);
  scrute.Dossier = dossier;
  scrute.Filtre = "*.pas";
  // The callback holds references to the locals above, which is sound because Execute runs before
  // they go out of scope.
  scrute.OnFichier = [&](vorsil::TScruteDossier&, const std::string& nom) {
    vorsil::AnalyseFichier(nom, *ouvreur, liste, muette, muette);
  };
  scrute.Execute();
  return liste.Count();
}

void EcritListe(const std::string& chemin, int entrees) {
  // Binary mode keeps the line ends as written; text mode on Windows would turn "\r\n" into
  // "\r\r\n".
  std::ofstream sortie(chemin, std::ios::binary);
  for (int i = 0; i < entrees; ++i) {
    // One name in ten starts with MoveThing: 1,000,000 entries give 100,000 of them. Entry 10 is
    // MoveThing10, entry 11 is Other11.
    const std::string nom = (i % 10 == 0 ? "MoveThing" : "Other") + std::to_string(i);
    sortie << "Unit unit" << i % 997 << ".pas; function " << nom << "(h: THandle): BOOL; stdcall; "
           << "external kernel32 name '" << nom << "';\r\n";
  }
}

// RDW_UPDATENOW has the window painted before the call returns, so a timing around it includes the
// paint.
void Repeint(HWND h) {
  ::RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// The harvest as the tool runs it and through the window, in pairs taken
// in turn (the tool first, so that neither meets the tree colder than the
// other): the medians, and each pair's ratio.
void FiguresRecolte(TForm1& form1, const std::string& dossier) {
  RecolteOutil(dossier);  // the tree read once into the cache
  std::vector<double> outil, fenetre, rapports;
  std::size_t n = 0;
  for (int paire = 0; paire < 5; ++paire) {
    auto t0 = THorloge::now();
    n = RecolteOutil(dossier);
    outil.push_back(Ms(THorloge::now() - t0));
    t0 = THorloge::now();
    Recolte(form1, dossier);
    fenetre.push_back(Ms(THorloge::now() - t0));
    rapports.push_back(fenetre.back() / outil.back());
  }
  std::printf(
      "harvest of %s: %zu entries; through the window %.0f ms, as the tool runs it (one "
      "thread) %.0f ms: %.2fx, pair by pair %.2f-%.2fx (target <= 1.15x)\n",
      dossier.c_str(), n, Mediane(fenetre), Mediane(outil), Mediane(rapports),
      *std::min_element(rapports.begin(), rapports.end()),
      *std::max_element(rapports.begin(), rapports.end()));
}

void Figures(TForm1& form1, const std::string& dossier, const std::string& fichier) {
  FiguresRecolte(form1, dossier);

  vorsil::TListeApi& liste = form1.RichEdit1.Liste();
  const double etiquettes = Mesure(5, [&] {
    for (int i = 0; i < 2000; ++i) {
      form1.Label1.SetText(std::to_string(i));
      form1.Label2.SetText("Unit x.pas; function F" + std::to_string(i) + "; external 'k';");
      form1.Label1.Repaint();
      form1.Label2.Repaint();
    }
  });
  std::printf("status labels: %.1f us per entry (both set and painted)\n",
              etiquettes * 1000 / 2000);
  EcritListe(fichier, 1000000);
  liste.Clear();
  const TMemoire avant = Memoire();
  const double charge = Mesure(3, [&] {
    vorsil::ChargeListe(liste, fichier);
    ::UpdateWindow(form1.RichEdit1.Hwnd());
  });
  const TMemoire apres = Memoire();
  std::printf(
      "load of %zu entries: %.0f ms (target <= 2000), working set %.0f MB (%.0f before, "
      "peak %.0f; target <= 400)\n",
      liste.Count(), charge, apres.courante, avant.courante, apres.pic);

  ::SetWindowTextW(form1.Edit1.Hwnd(), L"move");
  const double cherche = Mesure(5, [&] {
    form1.Logique().BitBtnChercheUnitClick(form1.Edit1.Text());
    ::UpdateWindow(form1.RichEdit2.Hwnd());
  });
  vorsil::TListeApi seule;
  const double sansPane = Mesure(5, [&] {
    seule.Clear();
    vorsil::TRecherche("move").Parcourt(liste.Text(),
                                        [&seule](std::string_view e) { seule.Append(e); });
  });
  std::size_t trouvees = 0;
  const double parcours = Mesure(5, [&] {
    trouvees = 0;
    vorsil::TRecherche("move").Parcourt(liste.Text(),
                                        [&trouvees](std::string_view) { ++trouvees; });
  });
  std::printf(
      "search for move over them: %zu results in %.1f ms (target <= 100); into a list with no "
      "pane %.1f ms; the scan alone (%zu found) %.1f ms\n",
      form1.RichEdit2.Liste().Count(), cherche, sansPane, trouvees, parcours);

  const double haut = Mesure(50, [&] { Repeint(form1.RichEdit1.Hwnd()); });
  form1.RichEdit1.Editeur().DefileVers(static_cast<int>(liste.NombreDeLignes() / 2), 0);
  const double milieu = Mesure(50, [&] { Repeint(form1.RichEdit1.Hwnd()); });
  std::printf(
      "full repaint of the list pane (%d lines in view): %.2f ms at the top, %.2f ms in "
      "the middle (target <= 5)\n",
      form1.RichEdit1.Editeur().LignesPleines(), haut, milieu);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_fenetre_win32 DOSSIER FICHIER_TEMPORAIRE\n");
    return 2;
  }
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  const std::string dossier = vorsil::win32::CheminHote(argv[1]);
  const std::string fichier = vorsil::win32::CheminHote(argv[2]);
  vorsil::win32::TFormAide aide;
  TForm1 form1(aide);
  form1.CreeFenetre();
  aide.CreeFenetre();
  form1.Montre(SW_SHOWNORMAL);
  vorsil::win32::VideFileMessages(form1.Hwnd());
  Figures(form1, dossier, fichier);
  ::DeleteFileA(fichier.c_str());
  ::DestroyWindow(form1.Hwnd());
  ::DestroyWindow(aide.Hwnd());
  return 0;
}
