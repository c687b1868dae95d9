#include <QApplication>

#include "FichierSysteme.h"
#include "TraductionsQt.h"
#include "app/VorsilUnit1.h"
#include "app/VorsilUnitAide.h"

// Start: descriptors 0 to 2 made sure of, then the application with the toolkit's translations for
// the user's language, then the main window, then the help window (hidden); the loop shows the main
// window and runs until it is closed.
int main(int argc, char** argv) {
  using namespace vorsil::qt;
  vorsil::systeme::OuvreDescripteursStandard();
  QApplication application(argc, argv);
  const auto traductions = ChargeTraductionsQt(QLocale());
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
