#pragma once

#include <optional>
#include <utility>

#include "IBoiteErreur.h"
#include "IDialogueFichier.h"
#include "IFenetreAide.h"
#include "PompeCadencee.h"

class QWidget;

namespace vorsil::qt {

// The Qt parts of the window's shell that the logic calls (Coquille.h); the
// labels and the panes have their own files (LibelleQt, PaneListe).

// The file dialogs: each call runs a TSelecteurFichier over `parent` with
// the settings given; paths go to the file system in the locale's encoding
// and to messages through the Windows-1252 table. Once it has closed, the
// keyboard goes back to the parent's window (RendLeClavier).
class TDialogueQt : public vorsil::IDialogueFichier {
 public:
  explicit TDialogueQt(QWidget* parent) : parent_(parent) {}
  std::optional<vorsil::TCheminChoisi> Execute(const vorsil::TReglagesDialogue& reglages) override;

 private:
  QWidget* parent_;
};

// The error box the commands use: BoiteErreur() over `parent`; once it has
// closed, the keyboard goes back to the parent's window.
class TBoiteErreurQt : public vorsil::IBoiteErreur {
 public:
  explicit TBoiteErreurQt(QWidget* parent) : parent_(parent) {}
  void Montre(std::string_view message) override;

 private:
  QWidget* parent_;
};

// The event pump: the shared pacing (vorsil::TPompeCadencee) over Qt's two
// passes, the posted events alone (QCoreApplication::sendPostedEvents) and
// the whole queue (QCoreApplication::processEvents).
class TPompeQt : public vorsil::TPompeCadencee {
 public:
  // `horloge` gives the time (default: the steady clock).
  explicit TPompeQt(THorloge horloge = {});
};

// The help window FormAide, when there is one.
class TAideQt : public vorsil::IFenetreAide {
 public:
  void Montre() override;
};

}  // namespace vorsil::qt
