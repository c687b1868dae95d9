#pragma once

#include <string>
#include <vector>

namespace vorsil::outil {

// What `vorsil harvest` is asked for: with `complete`, the complete
// harvest (TRecolteComplete, its include folders `inclusions`) instead of
// the window's.
struct TReglagesRecolte {
  std::string dossier;
  std::string sortie;
  unsigned travaux = 1;
  bool complete = false;
  std::vector<std::string> inclusions;
};

// `vorsil harvest [--all [-I DOSSIER]...] DOSSIER [-o FICHIER] [--jobs N]`:
// the window's harvest of DOSSIER (RegleRecolte's settings), or with
// `complete` the complete harvest, which writes each entry once and prints
// on standard error, in walk order, each include it passed over (not
// found, or a loop); on `travaux` threads (1: the window's own way; any
// number gives the same bytes), written as a list file to `sortie`
// (standard output when empty or "-"). An empty DOSSIER, or one that is
// missing or no folder, prints a message naming it and returns 2 without
// writing anything. On a failure of the harvest (memory included), prints
// its message, still writes the entries found so far, and returns 1; a
// failed write of the output returns 1 too; 0 otherwise.
int CommandeRecolte(const TReglagesRecolte& reglages);

}  // namespace vorsil::outil
