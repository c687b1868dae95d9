#include "SelecteurFichier.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>

#include "EtatQt.h"
#include "FournisseurIcones.h"
#include "TexteQt.h"

namespace vorsil::qt {

QStringList TSelecteurFichier::FiltresQt(const QString& filter) {
  const QStringList parties = filter.split(u'|');
  QStringList filtres;
  for (qsizetype i = 0; i + 1 < parties.size(); i += 2) {
    QStringList motifs = parties[i + 1].split(u';', Qt::SkipEmptyParts);
    for (QString& motif : motifs) {
      if (motif == QLatin1String("*.*")) motif = QStringLiteral("*");
    }
    filtres << parties[i] + QStringLiteral(" (") + motifs.join(u' ') + u')';
  }
  return filtres;
}

namespace {

// The entry (from 1) of `choisi` in `filtres`; the dialog may name it in
// full or by its shown name alone. 1 when it is none of them.
int IndexDuFiltre(const QStringList& filtres, const QString& choisi) {
  for (qsizetype i = 0; i < filtres.size(); ++i) {
    const QString& filtre = filtres[i];
    if (filtre == choisi || filtre.left(filtre.lastIndexOf(QStringLiteral(" ("))) == choisi) {
      return static_cast<int>(i) + 1;
    }
  }
  return 1;
}

// A file dialog over `parent` with its icon provider, which outlives the
// dialog and its model; both go when this goes (with `parent`, or after
// Laisse). Freeing the dialog waits for its model's gatherer thread and
// releases its file-system watcher, which can take tens of milliseconds in
// the kernel: Laisse leaves that to the event loop, after the command.
class TDialogueDiffere : public QObject {
 public:
  explicit TDialogueDiffere(QWidget* parent) : QObject(parent), dialogue_(new QFileDialog(parent)) {
    dialogue_->setIconProvider(&icones_);
  }
  ~TDialogueDiffere() override { delete dialogue_.data(); }
  TDialogueDiffere(const TDialogueDiffere&) = delete;
  TDialogueDiffere& operator=(const TDialogueDiffere&) = delete;

  QFileDialog& Dialogue() { return *dialogue_; }
  // Once the dialog is closed: it is no longer among `parent`'s widgets,
  // and both go when the event loop next runs at this level.
  void Laisse() {
    if (dialogue_ != nullptr) dialogue_->setParent(nullptr, dialogue_->windowFlags());
    deleteLater();
  }

 private:
  TFournisseurIcones icones_;
  QPointer<QFileDialog> dialogue_;  // null once `parent` has freed it
};

}  // namespace

// The dialog is freed once the command that asked for it has returned to
// the event loop, so what the command does with the choice comes first.
std::optional<TSelecteurFichier::TChoix> TSelecteurFichier::Execute() const {
  SansEtatQt();
  auto* differe = new TDialogueDiffere(parent_);
  const auto libere = qScopeGuard([differe] { differe->Laisse(); });
  QFileDialog& dialogue = differe->Dialogue();
  const QStringList filtres = FiltresQt(VersTexteQt(reglages_.Filter));
  Configure(dialogue, filtres);
  PlaceDepart(dialogue);
  if (dialogue.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList choisis = dialogue.selectedFiles();
  if (choisis.isEmpty()) return std::nullopt;
  return TChoix{choisis.first(), IndexDuFiltre(filtres, dialogue.selectedNameFilter())};
}

void TSelecteurFichier::Configure(QFileDialog& dialogue, const QStringList& filtres) const {
  dialogue.setOption(QFileDialog::DontUseNativeDialog);
  dialogue.setOption(QFileDialog::HideNameFilterDetails);
  const bool enregistre = reglages_.Genre == vorsil::TReglagesDialogue::TGenre::kEnregistrement;
  dialogue.setAcceptMode(enregistre ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialogue.setFileMode(QFileDialog::AnyFile);
  dialogue.setOption(QFileDialog::DontConfirmOverwrite, enregistre);
  dialogue.setNameFilters(filtres);
  const int index = reglages_.FilterIndex;
  if (index >= 1 && index <= filtres.size()) dialogue.selectNameFilter(filtres[index - 1]);
  dialogue.setDefaultSuffix(VersTexteQt(reglages_.DefaultExt));
}

// The folder of the last path when it still exists, else InitialDir, else
// the toolkit's own choice; the name part is proposed in the name field.
// Paths come from the file system's bytes in the locale's encoding.
void TSelecteurFichier::PlaceDepart(QFileDialog& dialogue) const {
  const QString fichier = QFile::decodeName(QByteArray::fromStdString(reglages_.FileName));
  const QString depart = QFile::decodeName(QByteArray::fromStdString(reglages_.InitialDir));
  const QFileInfo nom(fichier);
  const bool avecDossier = fichier.contains(QDir::separator()) || fichier.contains(u'/');
  if (avecDossier && nom.absoluteDir().exists()) {
    dialogue.setDirectory(nom.absolutePath());
  } else if (!depart.isEmpty()) {
    dialogue.setDirectory(depart);
  }
  if (!nom.fileName().isEmpty()) dialogue.selectFile(dialogue.directory().filePath(nom.fileName()));
}

}  // namespace vorsil::qt
