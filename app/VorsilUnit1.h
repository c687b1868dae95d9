#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "DialogueFichier.h"
#include "EtiquetteQt.h"
#include "LecteurOctets.h"
#include "ListageDossier.h"
#include "ScruteDossier.h"

class QFrame;
class QLineEdit;
class QPushButton;
class QSplitter;
class QSplitterHandle;
class TEtiquetteEtat;
class TPaneListe;

// The main window "Form1". It holds every command of the tool: build the
// API list from a source folder, save, load and clear it, search it, show
// the help window; and the status line. Each command ends at a boundary
// that shows what it raised in the standard error box; the program goes on.
// During a build the event pump runs between files, so every command stays
// available and acts on the list as it stands; a close asked for during a
// build is carried out once the outermost build has ended.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  QPushButton* ButtonErtablissementDeLaListe;
  std::unique_ptr<TDialogueFichier> OpenDialog1;
  std::unique_ptr<vorsil::TScruteDossier> ScruteDossier1;
  QPushButton* BitBtnAuverLaListe;
  std::unique_ptr<TDialogueFichier> SaveDialog1;
  QFrame* Panel1;
  QPushButton* BitBtnChercheUnit;
  QLineEdit* Edit1;
  QSplitter* Panel2;
  TPaneListe* RichEdit1;
  TPaneListe* RichEdit2;
  QSplitterHandle* Splitter1;
  QPushButton* BitBtnChargerUneListe;
  std::unique_ptr<TDialogueFichier> OpenDialog2;
  QFrame* Panel3;
  TEtiquetteEtat* Label2;
  TEtiquetteEtat* Label1;
  QPushButton* ButtonEffacerLaListe;
  QPushButton* BitBtn1;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The handlers; each may throw, and runs behind Commande.
  void ButtonErtablissementDeLaListeClick();
  void ScruteDossier1Fichier(vorsil::TScruteDossier& Sender, const std::string& Nom);
  void BitBtnAuverLaListeClick();
  void BitBtnChercheUnitClick();
  void BitBtnChargerUneListeClick();
  void ButtonEffacerLaListeClick();
  void FormShow();
  void BitBtn1Click();

  void CreeBoutons();
  void CreePanneauRecherche();
  void CreePanneauListes();
  void CreeStatut();
  void CreeComposants();
  void Relie();
  void OrdreTabulation();
  void Dispose();
  // Runs one handler behind the error boundary.
  void Commande(void (TForm1::*gestionnaire)());
  // The build command with its boundary, then a close left pending.
  void Construction();

  std::unique_ptr<vorsil::ISystemeListage> systeme_;
  std::unique_ptr<vorsil::IOuvreurFichiers> ouvreur_;
  std::unique_ptr<TEtiquetteQt> etiquette1_;
  std::unique_ptr<TEtiquetteQt> etiquette2_;
  int constructions_ = 0;           // builds under way, nested ones included
  bool fermetureDemandee_ = false;  // closed during a build
};

// The main window, created first at start.
extern TForm1* Form1;
