/*
 * Points HOME and XDG_CONFIG_HOME at a temporary folder, or ends the program if that folder can't
 * be made.
 */
#include "MaisonTemporaire.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>

TMaisonTemporaire::TMaisonTemporaire() {
  if (!dossier_.isValid()) {
    std::fprintf(stderr, "no temporary home: %s\n", qPrintable(dossier_.errorString()));
    std::exit(1);
  }
  const QString configuration = dossier_.filePath(QStringLiteral(".config"));
  QDir().mkpath(configuration);
  qputenv("HOME", QFile::encodeName(dossier_.path()));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuration));
}

QString TMaisonTemporaire::DossierConfiguration() {
  // Reads the environment, so no instance is needed.
  return QFile::decodeName(qgetenv("XDG_CONFIG_HOME"));
}
