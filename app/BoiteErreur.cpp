#include "BoiteErreur.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <exception>

#include "LargeurBoite.h"
#include "TexteQt.h"

namespace vorsil {

TBoiteErreur& BoiteErreur() {
  static TBoiteErreur boite = AfficheBoiteErreur;
  return boite;
}

void AfficheBoiteErreur(QWidget* parent, const QString& message) {
  QMessageBox boite(QMessageBox::Critical, QCoreApplication::applicationName(), message,
                    QMessageBox::Ok, parent);
  boite.setTextFormat(Qt::PlainText);
  LargeurPourTitre(boite);
  boite.exec();
}

void ExecuteCommande(QWidget* parent, const std::function<void()>& commande) {
  try {
    commande();
  } catch (const std::exception& erreur) {
    BoiteErreur()(parent, VersTexteQt(erreur.what()));
  }
}

}  // namespace vorsil
