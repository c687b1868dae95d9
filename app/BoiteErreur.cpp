/*
 * Builds the modal error box and holds the replaceable function through which callers reach it.
 */
#include "app/BoiteErreur.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "LargeurBoite.h"

namespace vorsil::qt {

TBoiteErreur& BoiteErreur() {
  static TBoiteErreur boite = AfficheBoiteErreur;
  return boite;
}

void AfficheBoiteErreur(QWidget* parent, const QString& message) {
  QMessageBox boite(QMessageBox::Critical, QCoreApplication::applicationName(), message,
                    QMessageBox::Ok, parent);
  // Plain text keeps a message holding "<" or "&" from being read as markup.
  boite.setTextFormat(Qt::PlainText);
  LargeurPourTitre(boite);
  boite.exec();
}

}  // namespace vorsil::qt
