#pragma once

#include "Wnd.h"

// The main window's layout arithmetic: where the anchored panels and the
// panes go for a given client size and list-pane width.
namespace vorsil::win32::disposition {

// The least width the splitter leaves to either pane.
inline constexpr int kLargeurMinimale = 30;
inline constexpr int kLargeurSeparateur = 7;

// Panel2 keeps 16, 120, 8 and 44 from the client edges; Panel3 keeps 16, 8
// and 1 from the left, right and bottom edges and its height of 36. No
// size goes below 0.
TPlace Panel2(int largeurClient, int hauteurClient);
TPlace Panel3(int largeurClient, int hauteurClient);

// Inside Panel2's 1-pixel bevel, from left to right: the list pane with
// `largeurListe` (narrowed when the panel is too narrow for it and 30
// pixels of results), the splitter, and the results pane on the rest.
struct TPanneaux {
  TPlace liste;
  TPlace separateur;
  TPlace resultats;
};
TPanneaux Panneaux(int largeurPanel, int hauteurPanel, int largeurListe);

// The list pane's width a drag of the splitter to `gauche` (its left edge
// in Panel2) gives: neither pane narrower than 30 pixels.
int LargeurGlissee(int largeurPanel, int gauche);

}  // namespace vorsil::win32::disposition
