#pragma once

#include "IFenetreAide.h"
#include "Wnd.h"

namespace vorsil::win32 {

// The help window "Aide": one editable memo, filling the window, that
// holds the French help text, wraps at its right edge and shows no scroll
// bars. Created hidden; Montre shows it or brings it to the front. Its
// close box only hides it: text, edits, caret, place and size stay until
// the program ends.
class TFormAide : public TWnd, public vorsil::IFenetreAide {
 public:
  // Creates the window, hidden, at the place and with the client area of
  // its row of the window's table (description::kFormAide) at 96 dots per
  // inch, scaled (with its font) to the screen's count; it follows a
  // change of that count.
  void CreeFenetre();
  // Makes the window visible (restored when it was minimised) and brings
  // it to the front.
  void Montre() override;

  TWnd Memo1;
  HWND Retour = nullptr;  // the window made active again when this one hides

 protected:
  void Cache();
  void AgenceMemo(int largeur, int hauteur);
  void ChangePpp(int ppp, const RECT* propose);
  LRESULT ProcedureFenetre(UINT message, WPARAM w, LPARAM l) override;
};

}  // namespace vorsil::win32
