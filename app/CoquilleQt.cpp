/*
 * Carries the logic's requests to the Qt dialogs, error box, event queue and help window, turning
 * text and paths from one side's form into the other's.
 */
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
  const std::optional<TSelecteurFichier::TChoix> choix =
      TSelecteurFichier(reglages, parent_).Execute();
  // Comes before the test, so that a cancelled dialog gives the keyboard back too.
  RendLeClavier(parent_);
  if (!choix) return std::nullopt;
  return vorsil::TCheminChoisi{QFile::encodeName(choix->chemin).toStdString(),
                               VersOctets(choix->chemin), choix->filtre};
}

void TBoiteErreurQt::Montre(std::string_view message) {
  // The function is looked up at each call, so a replacement takes effect at once.
  BoiteErreur()(parent_, VersTexteQt(message));
  RendLeClavier(parent_);
}

TPompeQt::TPompeQt(THorloge horloge)
    : TPompeCadencee([] { QCoreApplication::processEvents(); },
                     [] { QCoreApplication::sendPostedEvents(); }, std::move(horloge)) {}

void TAideQt::Montre() {
  if (FormAide != nullptr) MontreAuPremierPlan(*FormAide);
}

}  // namespace vorsil::qt
