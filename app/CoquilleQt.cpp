#include "CoquilleQt.h"

#include <QCoreApplication>
#include <QFile>

#include "PremierPlan.h"
#include "SelecteurFichier.h"
#include "TexteQt.h"
#include "app/BoiteErreur.h"
#include "app/VorsilUnitAide.h"

namespace vorsil::qt {

std::optional<vorsil::TCheminChoisi> TDialogueQt::Execute(
    const vorsil::TReglagesDialogue& reglages) {
  using TGenre = TSelecteurFichier::TGenre;
  const bool enregistre = reglages.Genre == vorsil::TReglagesDialogue::TGenre::kEnregistrement;
  TSelecteurFichier dialogue(enregistre ? TGenre::kEnregistrement : TGenre::kOuverture, parent_);
  dialogue.Filter = VersTexteQt(reglages.Filter);
  dialogue.FilterIndex = reglages.FilterIndex;
  dialogue.FileName = QFile::decodeName(QByteArray::fromStdString(reglages.FileName));
  dialogue.DefaultExt = VersTexteQt(reglages.DefaultExt);
  dialogue.InitialDir = QFile::decodeName(QByteArray::fromStdString(reglages.InitialDir));
  const std::optional<TSelecteurFichier::TChoix> choix = dialogue.Execute();
  if (!choix) return std::nullopt;
  return vorsil::TCheminChoisi{QFile::encodeName(choix->chemin).toStdString(),
                               VersOctets(choix->chemin), choix->filtre};
}

void TBoiteErreurQt::Montre(std::string_view message) {
  BoiteErreur()(parent_, VersTexteQt(message));
}

void TPompeQt::Pompe() {
  if (cadence_.Permet()) {
    QCoreApplication::processEvents();
  } else {
    QCoreApplication::sendPostedEvents();
  }
}

void TAideQt::Montre() {
  if (FormAide != nullptr) MontreAuPremierPlan(*FormAide);
}

}  // namespace vorsil::qt
