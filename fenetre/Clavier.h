#pragma once

#include <span>

#include "EditeurListe.h"

// The list panes' keyboard as one table: each key, with the modifiers held,
// and what it does to the pane's editor. Each shell translates its
// toolkit's key events into the neutral keys below and hands them here;
// what the table does not hold (Tab, the window's own keys, text to type)
// the shell lets go on.
namespace vorsil::clavier {

// A key in no toolkit's terms: a letter by its upper-case ASCII code
// (Lettre), the other keys the table uses by these values.
enum class TTouche : int {
  kAucune = 0,
  kGauche = 0x100,
  kDroite,
  kHaut,
  kBas,
  kPagePrecedente,
  kPageSuivante,
  kDebut,
  kFin,
  kInsertion,
  kSuppression,
  kRetourArriere,
  kEntree,  // Return and the keypad's Enter alike
  kF14,
  kF16,
  kF18,
  kF20,
};

// The key of the letter `lettre` ('A' to 'Z').
constexpr TTouche Lettre(char lettre) {
  return static_cast<TTouche>(lettre);
}

// The modifiers held with a key (a set of these bits). kAutre stands for
// any other (Meta, the Windows key): no row of the table holds it, so a key
// pressed with it does nothing in a pane.
enum TModificateur : unsigned {
  kAucun = 0,
  kMaj = 1,
  kCtrl = 2,
  kAlt = 4,
  kAutre = 8,
};

// One row: `touche` with exactly `modificateurs` runs `effet` on the editor.
struct TRaccourci {
  TTouche touche;
  unsigned modificateurs;
  void (*effet)(TEditeurListe& editeur);
};

// The table: the moves (Shift extends the selection, Ctrl moves by word or
// to the text's ends), Delete and Backspace (Ctrl by word), Enter, and the
// edit commands with the keys of both desktops' conventions.
std::span<const TRaccourci> Raccourcis();

// Carries out on `editeur` what the key does in a pane; false when the
// table has no row for it (the editor is then left as it was).
bool Traite(TTouche touche, unsigned modificateurs, TEditeurListe& editeur);
// Whether the table has a row for the key.
bool ATouche(TTouche touche, unsigned modificateurs);

}  // namespace vorsil::clavier
