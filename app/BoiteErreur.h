#pragma once

#include <QString>
#include <functional>

class QWidget;

// The standard error box; the commands reach it through the window
// logic's boundary (fenetre/ExecuteCommande.h, TBoiteErreurQt).
namespace vorsil::qt {

// Shows an error to the user over `parent` and returns once it is dismissed.
using TBoiteErreur = std::function<void(QWidget* parent, const QString& message)>;

// The box the commands use: AfficheBoiteErreur unless a test replaced it.
TBoiteErreur& BoiteErreur();

// The standard error box: modal, caption the application title, the
// message as its text, the error icon and one OK button.
void AfficheBoiteErreur(QWidget* parent, const QString& message);

}  // namespace vorsil::qt
