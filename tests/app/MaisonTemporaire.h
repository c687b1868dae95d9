#pragma once

#include <QtTest/qtest.h>

#include <QTemporaryDir>

// A home and a configuration folder of the test's own, both empty, in
// force from construction for the whole process: whatever the toolkit
// or the program would keep for the user lands there, never in the real
// user's files, and the tests can look at it. Build it before the
// application object.
class TMaisonTemporaire {
 public:
  TMaisonTemporaire();

  // The configuration folder (XDG_CONFIG_HOME), below the home.
  static QString DossierConfiguration();

 private:
  QTemporaryDir dossier_;
};

// QTEST_MAIN for the window tests: the same, inside a TMaisonTemporaire.
#define VORSIL_TEST_FENETRE_MAIN(Classe)               \
  int main(int argc, char* argv[]) {                   \
    const TMaisonTemporaire maison;                    \
    QApplication application(argc, argv);              \
    QApplication::setAttribute(Qt::AA_Use96Dpi, true); \
    Classe test;                                       \
    QTEST_SET_MAIN_SOURCE_PATH                         \
    return QTest::qExec(&test, argc, argv);            \
  }
