#include <QApplication>

#include "VorsilUnit1.h"
#include "VorsilUnitAide.h"

// Start: the application, then the main window, then the help window
// (hidden); the loop shows the main window and runs until it is closed.
int main(int argc, char** argv) {
  QApplication application(argc, argv);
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
