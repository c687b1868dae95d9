/*
 * Shows a dialog with the stored settings and keeps a confirmed choice as the next use's proposal.
 */
#include "ReglagesDialogue.h"

#include "IDialogueFichier.h"

namespace vorsil {

std::optional<TCheminChoisi> TReglagesDialogue::Execute(IDialogueFichier& dialogue) {
  std::optional<TCheminChoisi> choisi = dialogue.Execute(*this);
  if (choisi) {
    FileName = choisi->hote;
    FilterIndex = choisi->filtre;
  }
  return choisi;
}

}  // namespace vorsil
