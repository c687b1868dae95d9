#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "ReglagesDialogue.h"

class QFileDialog;
class QWidget;

namespace vorsil::qt {

// The Qt file chooser behind the window's open and save dialogs: Execute
// shows a modal file dialog built from one dialog component's settings
// (vorsil::TReglagesDialogue: its kind, filter, proposed name, default
// extension and starting folder) and gives back what the user confirmed;
// the settings are only read (the window's logic keeps what is reused).
// The named file, and its folder, need not exist; the save dialog
// replaces an existing file without a question.
class TSelecteurFichier {
 public:
  // A confirmed choice: the full path and the filter entry (from 1).
  struct TChoix {
    QString chemin;
    int filtre = 1;
  };

  // Over `reglages`, which must outlive it; the dialog's parent is `parent`.
  TSelecteurFichier(const vorsil::TReglagesDialogue& reglages, QWidget* parent)
      : reglages_(reglages), parent_(parent) {}

  // Runs the dialog; the choice when the user confirmed a path. The hidden
  // dialog is freed later, when the event loop next runs at this level.
  std::optional<TChoix> Execute() const;

  // Qt name filters for a filter string of the settings' form:
  // "TXT|*.txt|Tous|*.*"; "*.*" shows every file, ";" separates patterns.
  static QStringList FiltresQt(const QString& filter);

 private:
  void Configure(QFileDialog& dialogue, const QStringList& filtres) const;
  void PlaceDepart(QFileDialog& dialogue) const;

  const vorsil::TReglagesDialogue& reglages_;
  QWidget* parent_;
};

}  // namespace vorsil::qt
