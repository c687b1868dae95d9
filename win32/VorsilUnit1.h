#pragma once

#include <memory>

#include "Bouton.h"
#include "ChampTexte.h"
#include "CommandesFenetre.h"
#include "DialogueFichier.h"
#include "Etiquette.h"
#include "PaneListe.h"
#include "Panneau.h"
#include "Separateur.h"
#include "Wnd.h"

namespace vorsil::win32 {

class TFormAide;

// The main window "Form1": every control of its layout, at its place in
// client pixels, created in tab order, with the two tooltips, the panels'
// bevels, the anchors on resize and the splitter. Its clicks go to the
// commands (TCommandesFenetre). Tab, Shift+Tab, Enter on a focused button
// and Alt+A work through the dialog manager, which the event pump and the
// message loop run for this window. Closing it ends the message loop,
// once any build under way has ended.
class TForm1 : public TWnd {
 public:
  explicit TForm1(TFormAide& aide);
  ~TForm1() override;

  // Creates the window, hidden, at 192, 107 with a client area of 823 by 676.
  void CreeFenetre();
  // Shows the window (as the program was asked to start it) and runs FormShow.
  void Montre(int commandeAffichage);

  TBouton ButtonErtablissementDeLaListe;
  TDialogueFichier OpenDialog1{TDialogueFichier::TGenre::Ouverture};
  TBouton BitBtnAuverLaListe;
  TDialogueFichier SaveDialog1{TDialogueFichier::TGenre::Enregistrement};
  TPanneau Panel1;
  TBouton BitBtnChercheUnit;
  TChampTexte Edit1;
  TPanneau Panel2;
  TPaneListe RichEdit1;
  TPaneListe RichEdit2;
  TSeparateur Splitter1;
  TBouton BitBtnChargerUneListe;
  TDialogueFichier OpenDialog2{TDialogueFichier::TGenre::Ouverture};
  TPanneau Panel3;
  TEtiquette Label2;
  TEtiquette Label1;
  TBouton ButtonEffacerLaListe;
  TBouton BitBtn1;

  TCommandesFenetre& Commandes() { return *commandes_; }

 protected:
  LRESULT ProcedureFenetre(UINT message, WPARAM w, LPARAM l) override;

 private:
  void CreeBoutons();
  void CreePanneauRecherche();
  void CreePanneauListes();
  void CreeStatut();
  void CreeInfobulles();
  void Relie();
  void Dispose(int largeur, int hauteur);
  void DisposePanneaux();
  LRESULT BoutonParDefaut() const;
  void TabulationSuivante(WPARAM w, LPARAM l);

  TFormAide& aide_;
  std::unique_ptr<TCommandesFenetre> commandes_;
  HWND infobulle_ = nullptr;
  HWND focus_ = nullptr;    // the control that had the focus when the window was left
  int largeurListe_ = 385;  // the list pane's width, kept on resize
};

}  // namespace vorsil::win32
