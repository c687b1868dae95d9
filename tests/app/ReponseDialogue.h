#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// What a file dialog showed at the moment it was answered.
struct TDialogueVu {
  bool vu = false;
  QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
  QFileDialog::FileMode genreFichier = QFileDialog::ExistingFile;
  QStringList filtres;
  QString filtreChoisi;
  QString suffixe;
  QString dossier;                  // the folder shown
  QString nom;                      // the name field
  bool demandeRemplacement = true;  // asks before replacing a file
  bool natif = true;
  QString question;          // text of a box the dialog raised when confirmed
  bool resteOuvert = false;  // confirming did not close the dialog
};

// Answers the next file dialog the program opens: selects the filter entry
// `filtre` when not empty, types `chemin` into the name field and confirms.
// A box the dialog raises on confirming is recorded and dismissed, and a
// dialog still open after confirming is cancelled, so a test never hangs.
std::shared_ptr<TDialogueVu> RepondDialogue(const QString& chemin, const QString& filtre = {});

// Cancels the next file dialog the program opens.
std::shared_ptr<TDialogueVu> AnnuleDialogue();

// Runs `action` on the next file dialog the program opens, then cancels
// the dialog; `action` must return, so it may not wait without a bound.
void AgitSurDialogue(std::function<void(QFileDialog&)> action);
