#pragma once

#include <string>
#include <string_view>

#include "Wnd.h"

namespace vorsil::win32 {

// A single-line edit field whose text is Windows-1252 bytes: a typed or
// pasted character the table cannot hold becomes "?". Its text sits in
// the middle of its height, whatever the height and the font: the space
// above and below it is part of its frame. A screen reader gets the
// system's object for it under the name SetNomAccessible gives.
class TChampTexte : public TWnd {
 public:
  void CreeChamp(TCreation creation);
  void CreeControle(const TCreation& creation) override { CreeChamp(creation); }
  // The field's text as bytes.
  std::string Text() const;
  // The name a screen reader says for the field, Windows-1252 bytes.
  void SetNomAccessible(std::string_view octets);

 protected:
  LRESULT ProcedureFenetre(UINT message, WPARAM w, LPARAM l) override;

 private:
  LRESULT Colle();
  LRESULT CalculeCadre(WPARAM w, LPARAM l);
  LRESULT PeintCadre(WPARAM w, LPARAM l);
  int HauteurPolice() const;
  LRESULT Objet(WPARAM w, LPARAM l);

  std::wstring nomAccessible_;
};

}  // namespace vorsil::win32
