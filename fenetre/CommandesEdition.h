#pragma once

#include <array>
#include <string_view>

namespace vorsil {

class TEditeurListe;

// The list panes' edit menu as one table: each command's caption, what it
// does and when it is enabled. Each shell builds its menu from it in a loop.
namespace edition {

enum class TAction { kAnnuler, kCouper, kCopier, kColler, kSupprimer, kToutSelectionner };

// One command of the menu; the caption is Windows-1252 bytes.
struct TCommande {
  TAction action;
  std::string_view libelle;
  bool separateurAvant;  // a separator line stands before it in the menu
};

// The menu's commands in the order they are shown.
extern const std::array<TCommande, 6> kCommandes;

// Whether `action` can act now on `editeur`: undo when there is a step to
// undo, paste when the clipboard holds text (`pressePapiersPlein`), cut,
// copy and delete when text is selected; select all always.
bool EstActive(TAction action, const TEditeurListe& editeur, bool pressePapiersPlein);

// Carries `action` out on `editeur`.
void Execute(TAction action, TEditeurListe& editeur);

}  // namespace edition
}  // namespace vorsil
