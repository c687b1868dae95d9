#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Coquille.h"
#include "EditeurListe.h"
#include "EtiquetteStatut.h"
#include "LecteurOctets.h"
#include "ListageDossier.h"
#include "ReglagesDialogue.h"
#include "ScruteDossier.h"

namespace vorsil {

// The main window "Form1" without its toolkit: its components with their
// stored settings, and every command with its order of operations. A shell
// creates it with its TCoquille, gives the editors their views, wires each
// control's event to the handler of the same name, and paints what the
// editors and labels hold.
//
// Each handler runs behind the error boundary (ExecuteCommande): what it
// raises ends it where it stands, is shown in the error box, and what was
// done before stays. During a build the event pump runs between files
// (TScruteDossier), so every handler may be called from inside another
// one's build and acts on the list as it stands; a build started that way
// runs whole inside the first. A close asked for during a build is carried
// out (OnFermeture) once the outermost build has ended.
//
// The status labels paint at most once a frame during a build
// (TEtiquetteStatut): a text left pending is painted at the next turn of
// the event pump after the frame's end, at the end of the build, and
// before any handler runs; so the labels on screen are never older than
// the last turn of the pump plus one frame.
class TLogiqueFenetre {
  // The host's folder listing and file opener, when the logic owns them;
  // declared first, since ScruteDossier1 lists through them.
  struct THote {
    std::unique_ptr<ISystemeListage> systeme;
    std::unique_ptr<IOuvreurFichiers> ouvreur;
  };
  THote hote_;

 public:
  // Over the host's own file system (Plateforme.h), which the logic owns.
  explicit TLogiqueFenetre(const TCoquille& coquille);
  // `systeme` lists the folders and `ouvreur` opens the source files of a
  // build; both, like the shell's parts, must outlive the logic.
  TLogiqueFenetre(const TCoquille& coquille, ISystemeListage& systeme, IOuvreurFichiers& ouvreur);
  TLogiqueFenetre(const TLogiqueFenetre&) = delete;
  TLogiqueFenetre& operator=(const TLogiqueFenetre&) = delete;

  // The components, in the window's order.
  TReglagesDialogue
      OpenDialog1;  // the build dialog: "Tous|*.*", "sans", "txt", the sources' folder
  TScruteDossier ScruteDossier1;  // "*.pas", subfolders, depth 10000
  TReglagesDialogue SaveDialog1;  // the list filter, "Vorsil.txt", "txt"
  TEditeurListe RichEdit1;        // the list pane: the API list
  TEditeurListe RichEdit2;        // the results pane
  TReglagesDialogue OpenDialog2;  // the list filter, "txt", the program's folder (FormShow)
  TEtiquetteStatut Label2;        // the last entry of a build
  TEtiquetteStatut Label1;        // the count

  // Called when a close asked for during a build can be carried out: the
  // shell then closes the main window as it would have at once.
  std::function<void()> OnFermeture;

  // The handlers. Each runs behind the error boundary and throws nothing.
  // Build: the folder of the path confirmed in OpenDialog1 becomes
  // ScruteDossier1's root and is walked; each "*.pas" file is extracted
  // into RichEdit1's list, the labels showing the count and the last entry.
  void ButtonErtablissementDeLaListeClick();
  // Save: RichEdit1's list to the path confirmed in SaveDialog1.
  void BitBtnAuverLaListeClick();
  // Search: RichEdit2 gets every entry of RichEdit1 that holds `texte`
  // (Edit1's text, Windows-1252 bytes), ASCII letters folded.
  void BitBtnChercheUnitClick(std::string_view texte);
  // Load: the file confirmed in OpenDialog2 replaces RichEdit1's list;
  // then, and after a cancel too, Label1 shows the count + " méthodes".
  void BitBtnChargerUneListeClick();
  // Clear: RichEdit1's list is emptied; the labels stay.
  void ButtonEffacerLaListeClick();
  // The window is shown: `dossierProgramme` (the folder of the executable,
  // host bytes) becomes OpenDialog2's start folder; both labels are emptied.
  void FormShow(std::string_view dossierProgramme);
  // Help: the help window is shown and brought to the front.
  void BitBtn1Click();

  // What a click on the button named `bouton` (a row of the window's
  // table) runs: its handler above, the search taking `recherche()` as
  // Edit1's text at the time of the click. Throws std::out_of_range for a
  // name that is no button of the window.
  std::function<void()> Clic(std::string_view bouton, std::function<std::string()> recherche);

  // The user asks to close the main window. True when it may close now;
  // false during a build, whose end then calls OnFermeture.
  bool FormCloseQuery();
  // The clock the labels' pace is read from (default: the steady clock).
  void SetHorloge(const TEtiquetteStatut::THorloge& horloge);
  // Builds under way, nested ones included.
  int Recoltes() const { return recoltes_; }

 private:
  TLogiqueFenetre(const TCoquille& coquille, THote&& hote);
  TLogiqueFenetre(const TCoquille& coquille, THote&& hote, ISystemeListage& systeme,
                  IOuvreurFichiers& ouvreur);
  void Commande(const std::function<void()>& corps);
  void Pompe();
  void Recolte();
  void ScruteDossier1Fichier(TScruteDossier& Sender, const std::string& Nom);
  void Sauve();
  void Charge();

  TCoquille coquille_;
  IOuvreurFichiers& ouvreur_;
  int recoltes_ = 0;
  bool fermetureDemandee_ = false;
};

}  // namespace vorsil
