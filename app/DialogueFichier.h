#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

// A file dialog component in the manner of the open and save dialogs:
// stored settings, and Execute, which shows a modal file dialog built from
// them and, when the user confirms, keeps the chosen path and filter entry
// for the next use. The named file, and its folder, need not exist; the
// save dialog replaces an existing file without a question.
class TDialogueFichier {
 public:
  enum class TGenre { Ouverture, Enregistrement };

  TDialogueFichier(TGenre genre, QWidget* parent) : genre_(genre), parent_(parent) {}

  // Shown names and patterns alternating, separated by "|":
  // "TXT|*.txt|Tous|*.*"; "*.*" shows every file, ";" separates patterns.
  QString Filter;
  int FilterIndex = 1;  // the selected filter entry, from 1
  QString FileName;     // proposed name; after a confirmed Execute, the full path
  QString DefaultExt;   // added to a name typed without an extension
  QString InitialDir;   // starting folder when FileName names none that exists

  // Runs the dialog; true when the user confirmed a path (then in FileName).
  bool Execute();

  // Qt name filters for a filter string of the form above.
  static QStringList FiltresQt(const QString& filter);

 private:
  void Configure(QFileDialog& dialogue, const QStringList& filtres) const;
  void PlaceDepart(QFileDialog& dialogue) const;

  TGenre genre_;
  QWidget* parent_;
};
