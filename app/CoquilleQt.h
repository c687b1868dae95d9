#pragma once

#include <chrono>
#include <optional>
#include <utility>

#include "Cadence.h"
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

// The event pump. Every call delivers the events posted to the
// application's objects (queued calls, the repaints asked for), which costs
// next to nothing when none waits; the whole queue (the window system's
// input, timers) is handled when the last full pass is kIntervalle old or
// more, the first call always: a click waits at most that long, and runs
// between two files.
class TPompeQt : public vorsil::IPompeEvenements {
 public:
  using THorloge = vorsil::TCadence::THorloge;
  static constexpr std::chrono::milliseconds kIntervalle{2};

  // `horloge` gives the time (default: the steady clock).
  explicit TPompeQt(THorloge horloge = {}) : cadence_(kIntervalle, std::move(horloge)) {}
  void SetHorloge(THorloge horloge) { cadence_.SetHorloge(std::move(horloge)); }

  void Pompe() override;

 private:
  vorsil::TCadence cadence_;  // the pace of the full passes
};

// The help window FormAide, when there is one.
class TAideQt : public vorsil::IFenetreAide {
 public:
  void Montre() override;
};

}  // namespace vorsil::qt
