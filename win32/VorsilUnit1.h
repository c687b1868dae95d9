#pragma once

#include <memory>
#include <vector>

#include "Bouton.h"
#include "ChampTexte.h"
#include "CoquilleWin32.h"
#include "DescriptionFenetre.h"
#include "DialogueWin32.h"
#include "Disposition.h"
#include "Libelle.h"
#include "LogiqueFenetre.h"
#include "Panneau.h"
#include "Separateur.h"
#include "Wnd.h"
#include "win32/BoiteErreur.h"
#include "win32/PaneListe.h"

namespace vorsil::win32 {

class TFormAide;

// The main window "Form1": every control of its layout, at its place in
// client pixels, created in tab order, with the two tooltips, the panels'
// bevels, the anchors on resize and the splitter. It is the Win32 shell of
// the window's logic (vorsil::TLogiqueFenetre): each control's event goes
// to the handler of its name, the panes drive the logic's editors, and a
// close asked for during a build waits for its end. Tab, Shift+Tab, Enter on a focused button
// and Alt+A work through the dialog manager, which the event pump and the
// message loop run for this window. Closing it ends the message loop,
// once any build under way has ended.
class TForm1 : public TWnd {
 public:
  explicit TForm1(TFormAide& aide);
  ~TForm1() override;

  // Creates the window, hidden, at the place and with the client area of
  // its row of the window's table (description::kForm1) at 96 dots per
  // inch, scaled to the window's count (its controls and their font
  // alike); it follows a change of that count.
  void CreeFenetre();
  // Shows the window (as the program was asked to start it) and runs FormShow.
  void Montre(int commandeAffichage);

  // The logic and the shell's parts it calls; declared before the controls,
  // so that the panes leave the editors before these go.
 private:
  TDialogueWin32 dialogue_;
  TBoiteErreurWin32 boite_;
  TPompeWin32 pompe_;
  std::unique_ptr<vorsil::TLogiqueFenetre> logique_;

 public:
  TBouton ButtonErtablissementDeLaListe;
  TBouton BitBtnAuverLaListe;
  TPanneau Panel1;
  TBouton BitBtnChercheUnit;
  TChampTexte Edit1;
  TPanneau Panel2;
  TPaneListe RichEdit1;
  TPaneListe RichEdit2;
  TSeparateur Splitter1;
  TBouton BitBtnChargerUneListe;
  TPanneau Panel3;
  TLibelle Label2;
  TLibelle Label1;
  TBouton ButtonEffacerLaListe;
  TBouton BitBtn1;

  // The window's logic, once the window is created.
  vorsil::TLogiqueFenetre& Logique() { return *logique_; }

 protected:
  LRESULT ProcedureFenetre(UINT message, WPARAM w, LPARAM l) override;

 private:
  RECT Rectangle() const;
  void CreeControles();
  void ImageAide(std::size_t indice);
  void ChangePpp(int ppp, const RECT* propose);
  void ReprendControles();
  void TrouveChamps();
  void RelieSeparateur();
  void CreeInfobulles();
  void Relie();
  void Agence(int largeur, int hauteur);
  void AgencePanneaux();
  void PlaceLabel2(int largeurLabel1);
  LRESULT BoutonParDefaut() const;
  void TabulationSuivante(WPARAM w, LPARAM l);

  void Active(bool active);
  void FermetureDemandee();
  void FormShow();

  TFormAide& aide_;
  // The controls in the table's order (description::kControles): the
  // fields, and those of propres_ for the rows without one.
  std::vector<TWnd*> controles_;
  std::vector<std::unique_ptr<TWnd>> propres_;
  HWND infobulle_ = nullptr;
  HWND focus_ = nullptr;         // the control that had the focus when the window was left
  int ppp_ = disposition::kPpp;  // the dots per inch the window shows at
  int largeurListe_ = disposition::kLargeurListeInitiale;  // the list pane's width, kept on resize
};

}  // namespace vorsil::win32
