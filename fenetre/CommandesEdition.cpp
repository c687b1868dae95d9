/*
 * Ties each edit command to a caption, an enabling test and a call on the editor. The TAction
 * value links a table row to both switches, so a new command needs a row, a larger array size and
 * a case in each switch. Selection and undo state are asked of the editor, while the clipboard's
 * state comes in as a flag.
 */
#include "CommandesEdition.h"

#include "EditeurListe.h"

namespace vorsil::edition {

// The escape \xE9 ends at the "l", which is no hexadecimal digit; before a letter from a to f the
// literal would have to be split.
const std::array<TCommande, 6> kCommandes = {{
    {TAction::kAnnuler, "Annuler", false},
    {TAction::kCouper, "Couper", true},
    {TAction::kCopier, "Copier", false},
    {TAction::kColler, "Coller", false},
    {TAction::kSupprimer, "Supprimer", false},
    {TAction::kToutSelectionner, "S\xE9lectionner tout", true},
}};

bool EstActive(TAction action, const TEditeurListe& editeur, bool pressePapiersPlein) {
  switch (action) {
    case TAction::kAnnuler:
      return editeur.PeutAnnuler();
    case TAction::kColler:
      return pressePapiersPlein;
    case TAction::kCouper:
    case TAction::kCopier:
    case TAction::kSupprimer:
      return editeur.ASelection();
    case TAction::kToutSelectionner:
      return true;
  }
  // Reached only by a value outside the enumeration, which counts as disabled.
  return false;
}

void Execute(TAction action, TEditeurListe& editeur) {
  switch (action) {
    case TAction::kAnnuler:
      editeur.Annule();
      break;
    case TAction::kCouper:
      editeur.Coupe();
      break;
    case TAction::kCopier:
      editeur.Copie();
      break;
    case TAction::kColler:
      editeur.Colle();
      break;
    case TAction::kSupprimer:
      editeur.SupprimeSelection();
      break;
    case TAction::kToutSelectionner:
      editeur.SelectionneTout();
      break;
  }
}

}  // namespace vorsil::edition
