#pragma once

#include <string>

#include "Wnd.h"

namespace vorsil::win32 {

// A single-line edit field whose text is Windows-1252 bytes: a typed or
// pasted character the table cannot hold becomes "?". Its text sits in
// the middle of its height, whatever the height and the font: the space
// above and below it is part of its frame.
class TChampTexte : public TWnd {
 public:
  void CreeChamp(TCreation creation);
  void CreeControle(const TCreation& creation) override { CreeChamp(creation); }
  // The field's text as bytes.
  std::string Text() const;

 protected:
  LRESULT ProcedureFenetre(UINT message, WPARAM w, LPARAM l) override;

 private:
  LRESULT Colle();
  LRESULT CalculeCadre(WPARAM w, LPARAM l);
  LRESULT PeintCadre(WPARAM w, LPARAM l);
  int HauteurPolice() const;
};

}  // namespace vorsil::win32
