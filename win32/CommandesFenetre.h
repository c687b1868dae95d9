#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "DialogueFichier.h"
#include "LecteurOctets.h"
#include "ListageDossier.h"
#include "ScruteDossier.h"

namespace vorsil::win32 {

class TChampTexte;
class TEtiquette;
class TPaneListe;

// What the commands act on: the main window's controls and components,
// owned by the window.
struct TElementsFenetre {
  HWND fenetre = nullptr;  // owner of the dialogs and error boxes
  TDialogueFichier* OpenDialog1 = nullptr;
  TDialogueFichier* SaveDialog1 = nullptr;
  TDialogueFichier* OpenDialog2 = nullptr;
  TChampTexte* Edit1 = nullptr;
  TPaneListe* RichEdit1 = nullptr;
  TPaneListe* RichEdit2 = nullptr;
  TEtiquette* Label1 = nullptr;
  TEtiquette* Label2 = nullptr;
  std::function<void()> MontreAide;  // shows the help window, brought to the front
};

// The main window's commands: build, save, load, clear, search, help, and
// what runs when the window is shown. Each handler may throw; the window
// procedure's boundary shows the error and the program goes on. During a
// build the scanner runs the event pump between files, so every command
// stays available and acts on the list as it stands; a close asked for
// during a build is carried out once the outermost build has ended.
class TCommandesFenetre {
 public:
  // `elements` must outlive the commands.
  explicit TCommandesFenetre(const TElementsFenetre& elements);
  ~TCommandesFenetre();

  vorsil::TScruteDossier& ScruteDossier1() { return *scrute_; }

  // The build behind its error boundary, then a close left pending.
  void Construction();
  // A close of the main window: true when it may close now, false when a
  // build is under way (the close then comes when it ends).
  bool DemandeFermeture();

  void ButtonErtablissementDeLaListeClick();
  void ScruteDossier1Fichier(vorsil::TScruteDossier& Sender, const std::string& Nom);
  void BitBtnAuverLaListeClick();
  void BitBtnChercheUnitClick();
  void BitBtnChargerUneListeClick();
  void ButtonEffacerLaListeClick();
  void FormShow();
  void BitBtn1Click();

 private:
  void CreeComposants();

  TElementsFenetre e_;
  std::unique_ptr<vorsil::ISystemeListage> systeme_;
  std::unique_ptr<vorsil::IOuvreurFichiers> ouvreur_;
  std::unique_ptr<vorsil::TScruteDossier> scrute_;
  int constructions_ = 0;           // builds under way, nested ones included
  bool fermetureDemandee_ = false;  // closed during a build
};

}  // namespace vorsil::win32
