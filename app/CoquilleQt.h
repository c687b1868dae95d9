#pragma once

#include <optional>

#include "IBoiteErreur.h"
#include "IDialogueFichier.h"
#include "IFenetreAide.h"
#include "IPompeEvenements.h"

class QWidget;

namespace vorsil::qt {

// The Qt parts of the window's shell that the logic calls (Coquille.h); the
// labels and the panes have their own files (LibelleQt, PaneListe).

// The file dialogs: each call runs a TSelecteurFichier over `parent` with
// the settings given; paths go to the file system in the locale's encoding
// and to messages through the Windows-1252 table.
class TDialogueQt : public vorsil::IDialogueFichier {
 public:
  explicit TDialogueQt(QWidget* parent) : parent_(parent) {}
  std::optional<vorsil::TCheminChoisi> Execute(const vorsil::TReglagesDialogue& reglages) override;

 private:
  QWidget* parent_;
};

// The error box the commands use: BoiteErreur() over `parent`.
class TBoiteErreurQt : public vorsil::IBoiteErreur {
 public:
  explicit TBoiteErreurQt(QWidget* parent) : parent_(parent) {}
  void Montre(std::string_view message) override;

 private:
  QWidget* parent_;
};

// The event pump: every pending event of the application.
class TPompeQt : public vorsil::IPompeEvenements {
 public:
  void Pompe() override;
};

// The help window FormAide, when there is one.
class TAideQt : public vorsil::IFenetreAide {
 public:
  void Montre() override;
};

}  // namespace vorsil::qt
