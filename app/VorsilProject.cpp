#include <QApplication>
#include <QIcon>

#include "FichierSysteme.h"
#include "TraductionsQt.h"
#include "app/VorsilUnit1.h"
#include "app/VorsilUnitAide.h"

// Start: descriptors 0 to 2 made sure of, then the application, speaking
// French whatever the locale, with the program's icon and tied to its
// desktop entry vorsil.desktop (whose StartupWMClass is the window class,
// the executable's name), then the main window, then the help window
// (hidden); the loop shows the main
// window and runs until it is closed.
int main(int argc, char** argv) {
  using namespace vorsil::qt;
  vorsil::systeme::OuvreDescripteursStandard();
  QApplication application(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral("vorsil"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/vorsil.png")));
  const auto traductions = InstalleFrancais();
  TForm1 fenetre;
  Form1 = &fenetre;
  TFormAide aide;
  FormAide = &aide;
  fenetre.show();
  const int resultat = QApplication::exec();
  FormAide = nullptr;
  Form1 = nullptr;
  return resultat;
}
