#pragma once

#include "Etiquette.h"
#include "IBoiteErreur.h"
#include "IDialogueFichier.h"
#include "IFenetreAide.h"
#include "IPompeEvenements.h"

namespace vorsil {

// What a shell gives the window's logic: the file dialog (one serves the
// three dialog components, each call carrying its settings), the error box,
// the two status labels (IEtiquette: SetText shows a text, Repaint paints
// it at once), the event pump and the help window. Each must outlive the
// logic. The panes' views and the clipboard are given to the two editors
// (TEditeurListe::SetVue, SetPressePapiers).
struct TCoquille {
  IDialogueFichier& dialogue;
  IBoiteErreur& boite;
  IEtiquette& label1;
  IEtiquette& label2;
  IPompeEvenements& pompe;
  IFenetreAide& aide;
};

}  // namespace vorsil
