/*
 * Finds, loads and installs Qt's own message catalogue, which needs an application object already
 * built.
 */
#include "TraductionsQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace vorsil::qt {

std::unique_ptr<QTranslator> ChargeTraductionsQt(const QLocale& langue) {
  auto traducteur = std::make_unique<QTranslator>();
  const QString dossier = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // French (France) tries qt_fr_FR before falling back to qt_fr.
  if (!traducteur->load(langue, QStringLiteral("qt"), QStringLiteral("_"), dossier)) return {};
  if (!QCoreApplication::installTranslator(traducteur.get())) return {};
  return traducteur;
}

std::unique_ptr<QTranslator> InstalleFrancais() {
  const QLocale francais(QLocale::French, QLocale::France);
  // Set first, so it holds even when no catalogue loads.
  QLocale::setDefault(francais);
  return ChargeTraductionsQt(francais);
}

}  // namespace vorsil::qt
