#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QFileDialog;
class QWidget;

namespace vorsil::qt {

// The Qt file chooser behind the window's open and save dialogs: settings
// in the manner of those dialogs, and Execute, which shows a modal file
// dialog built from them and gives back what the user confirmed (the
// settings stay as they were: the window's logic keeps what is reused).
// The named file, and its folder, need not exist; the save dialog
// replaces an existing file without a question.
class TSelecteurFichier {
 public:
  enum class TGenre { kOuverture, kEnregistrement };

  // A confirmed choice: the full path and the filter entry (from 1).
  struct TChoix {
    QString chemin;
    int filtre = 1;
  };

  TSelecteurFichier(TGenre genre, QWidget* parent) : genre_(genre), parent_(parent) {}

  // Shown names and patterns alternating, separated by "|":
  // "TXT|*.txt|Tous|*.*"; "*.*" shows every file, ";" separates patterns.
  QString Filter;
  int FilterIndex = 1;  // the selected filter entry, from 1
  QString FileName;     // proposed name, with or without a folder
  QString DefaultExt;   // added to a name typed without an extension
  QString InitialDir;   // starting folder when FileName names none that exists

  // Runs the dialog; the choice when the user confirmed a path. The hidden
  // dialog is freed later, when the event loop next runs at this level.
  std::optional<TChoix> Execute() const;

  // Qt name filters for a filter string of the form above.
  static QStringList FiltresQt(const QString& filter);

 private:
  void Configure(QFileDialog& dialogue, const QStringList& filtres) const;
  void PlaceDepart(QFileDialog& dialogue) const;

  TGenre genre_;
  QWidget* parent_;
};

}  // namespace vorsil::qt
