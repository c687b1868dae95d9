#include "ReponseDialogue.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace {

using TReponse = std::function<void(QFileDialog&)>;

void Note(QFileDialog& dialogue, TDialogueVu& vu) {
  vu.vu = true;
  vu.mode = dialogue.acceptMode();
  vu.genreFichier = dialogue.fileMode();
  vu.filtres = dialogue.nameFilters();
  // The dialog may name the selected entry by its shown name alone.
  const QString choisi = dialogue.selectedNameFilter();
  for (const QString& filtre : vu.filtres) {
    if (filtre == choisi || filtre.startsWith(choisi + QStringLiteral(" (")))
      vu.filtreChoisi = filtre;
  }
  vu.suffixe = dialogue.defaultSuffix();
  vu.dossier = dialogue.directory().absolutePath();
  if (auto* nom = dialogue.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
    vu.nom = nom->text();
  }
  vu.demandeRemplacement = !dialogue.testOption(QFileDialog::DontConfirmOverwrite);
  vu.natif = !dialogue.testOption(QFileDialog::DontUseNativeDialog);
}

// Polls for the dialog (every 10 ms, for up to 10 s) and answers it once.
void Attend(const TReponse& reponse, int essais) {
  QTimer::singleShot(essais == 1000 ? 0 : 10, [reponse, essais] {
    auto* dialogue = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialogue != nullptr && dialogue->isVisible()) {
      reponse(*dialogue);
    } else if (essais > 0) {
      Attend(reponse, essais - 1);
    }
  });
}

// Records and dismisses a box that `dialogue` raises while confirming.
void SurveilleQuestion(QFileDialog& dialogue, const std::shared_ptr<TDialogueVu>& vu) {
  QPointer<QFileDialog> surveille(&dialogue);
  QTimer::singleShot(0, [surveille, vu] {
    auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (surveille.isNull() || boite == nullptr || boite->parent() != surveille) return;
    vu->question = boite->text();
    boite->reject();
  });
}

}  // namespace

std::shared_ptr<TDialogueVu> RepondDialogue(const QString& chemin, const QString& filtre) {
  auto vu = std::make_shared<TDialogueVu>();
  Attend(
      [vu, chemin, filtre](QFileDialog& dialogue) {
        Note(dialogue, *vu);
        if (!filtre.isEmpty()) dialogue.selectNameFilter(filtre);
        // Typed as the user does, into the focused name field, which lets go
        // of a file the dialog had selected for the name it proposed.
        if (auto* nom = dialogue.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
          for (auto* vue : dialogue.findChildren<QAbstractItemView*>()) vue->clearSelection();
          nom->setFocus();
          nom->setText(chemin);
        }
        SurveilleQuestion(dialogue, vu);
        static_cast<QDialog&>(dialogue).accept();  // as the Open or Save button does
        if (dialogue.isVisible()) {
          vu->resteOuvert = true;
          dialogue.reject();
        }
      },
      1000);
  return vu;
}

void AgitSurDialogue(std::function<void(QFileDialog&)> action) {
  Attend(
      [action](QFileDialog& dialogue) {
        action(dialogue);
        dialogue.reject();
      },
      1000);
}

std::shared_ptr<TDialogueVu> AnnuleDialogue() {
  auto vu = std::make_shared<TDialogueVu>();
  Attend(
      [vu](QFileDialog& dialogue) {
        Note(dialogue, *vu);
        dialogue.reject();
      },
      1000);
  return vu;
}
