// Makes the picture of the main window shown in the README: the real
// window, a list file loaded through the load command and its dialog, and
// the search for "move".
//   capture_fenetre LISTE IMAGE
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <cstdio>

#include "ReponseDialogue.h"
#include "app/BoiteErreur.h"
#include "app/PaneListe.h"
#include "app/VorsilUnit1.h"
#include "app/VorsilUnitAide.h"

using namespace vorsil::qt;  // NOLINT(google-build-using-namespace)

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: capture_fenetre LISTE IMAGE\n");
    return 2;
  }
  TForm1 fenetre;
  Form1 = &fenetre;
  TFormAide aide;
  FormAide = &aide;
  fenetre.show();
  if (!QTest::qWaitForWindowExposed(&fenetre)) return 1;

  vorsil::qt::BoiteErreur() = [](QWidget*, const QString& message) {
    std::fprintf(stderr, "capture_fenetre: %s\n", qPrintable(message));
  };
  const auto dialogue = RepondDialogue(QFileInfo(QFile::decodeName(argv[1])).absoluteFilePath());
  fenetre.BitBtnChargerUneListe->click();
  if (!dialogue->vu || fenetre.RichEdit1->Liste().Count() == 0) {
    std::fprintf(stderr, "capture_fenetre: the list %s did not load\n", argv[1]);
    return 1;
  }
  fenetre.Edit1->setText(QStringLiteral("move"));
  fenetre.BitBtnChercheUnit->click();
  QTest::qWait(200);
  if (!fenetre.grab().save(QFile::decodeName(argv[2]))) return 1;
  std::printf("%s: %zu entries, %zu found\n", argv[2], fenetre.RichEdit1->Liste().Count(),
              fenetre.RichEdit2->Liste().Count());
  return 0;
}
