#pragma once

#include "ReglagesRecherche.h"

namespace vorsil::outil {

// `vorsil search`: prints, each followed by one LF, the matches of the list
// file `reglages.fichier` ("-" for standard input; when left out, standard
// input, or the prepared list beside the program when standard input is a
// terminal). An entry matches when it holds the text, ASCII case folded,
// or with `mot` when the routine it declares is named so. It prints the
// entries (the text highlighted when colour is on), the distinct unit
// names in list order, or one JSON line each. A file is read only if it is
// a regular file, opened without blocking. Returns 0 when something
// matched (a reader that closes the output early included), 1 when
// nothing did, 2 when the name is empty, the file cannot be opened or
// read, memory runs out, or the output cannot be written.
int CommandeRecherche(const TReglagesRecherche& reglages);

}  // namespace vorsil::outil
