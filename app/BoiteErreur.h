#pragma once

#include <QString>
#include <functional>

class QWidget;

// The standard error box and the boundary that leads every command to it.
namespace vorsil {

// Shows an error to the user over `parent` and returns once it is dismissed.
using TBoiteErreur = std::function<void(QWidget* parent, const QString& message)>;

// The box the commands use: AfficheBoiteErreur unless a test replaced it.
TBoiteErreur& BoiteErreur();

// The standard error box: modal, caption the application title, the
// message as its text, the error icon and one OK button.
void AfficheBoiteErreur(QWidget* parent, const QString& message);

// Runs `commande`. A std::exception it throws ends it there and its
// message (Windows-1252 bytes) is shown in BoiteErreur(); nothing else
// escapes, so no exception crosses Qt's event dispatch.
void ExecuteCommande(QWidget* parent, const std::function<void()>& commande);

}  // namespace vorsil
