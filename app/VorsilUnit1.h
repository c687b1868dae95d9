#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "CoquilleQt.h"
#include "DescriptionFenetre.h"
#include "LogiqueFenetre.h"
#include "ScruteDossier.h"

class QFrame;
class QLineEdit;
class QPushButton;
class QSplitter;
class QSplitterHandle;

namespace vorsil::qt {
class TLibelleQt;
class TPaneListe;

// The main window "Form1" in Qt: its controls, laid out and wired to the
// window's logic (vorsil::TLogiqueFenetre), which holds every command (build
// the API list from a source folder, save, load and clear it, search it,
// show the help window), the status line's texts, the dialogs' settings and
// the panes' editing. Each command ends at the logic's boundary, which shows
// what it raised in the standard error box; the program goes on. A close
// asked for during a build is carried out once the outermost build ends.
// Building it holds the toolkit's painting to one helper thread
// (LimiteFilsPeinture).
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The logic behind the window.
  vorsil::TLogiqueFenetre& Logique() { return *logique_; }
  // The event pump that the logic runs during a build.
  TPompeQt& Pompe() { return pompe_; }

  // The controls, and the logic's components under their names.
  QPushButton* ButtonErtablissementDeLaListe;
  vorsil::TReglagesDialogue* OpenDialog1;
  vorsil::TScruteDossier* ScruteDossier1;
  QPushButton* BitBtnAuverLaListe;
  vorsil::TReglagesDialogue* SaveDialog1;
  QFrame* Panel1;
  QPushButton* BitBtnChercheUnit;
  QLineEdit* Edit1;
  QSplitter* Panel2;
  TPaneListe* RichEdit1;
  TPaneListe* RichEdit2;
  QSplitterHandle* Splitter1;
  QPushButton* BitBtnChargerUneListe;
  vorsil::TReglagesDialogue* OpenDialog2;
  QFrame* Panel3;
  TLibelleQt* Label2;
  TLibelleQt* Label1;
  QPushButton* ButtonEffacerLaListe;
  QPushButton* BitBtn1;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Label1's new size moves Label2 by the status line's rule.
  bool eventFilter(QObject* objet, QEvent* event) override;

 private:
  void CreeControles();
  void CreePanneauListes(const vorsil::description::TControle& controle);
  void CreeComposants();
  void CreePanes();
  void TrouveChamps();
  void Relie();
  void OrdreTabulation();
  void Agence();

  TDialogueQt dialogue_;
  TBoiteErreurQt boite_;
  TPompeQt pompe_;
  TAideQt aide_;
  std::unique_ptr<vorsil::TLogiqueFenetre> logique_;
};

// The main window, created first at start.
extern TForm1* Form1;

}  // namespace vorsil::qt
