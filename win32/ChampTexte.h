#pragma once

#include <string>

#include "Wnd.h"

namespace vorsil::win32 {

// A single-line edit field whose text is Windows-1252 bytes: a typed or
// pasted character the table cannot hold becomes "?".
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
};

}  // namespace vorsil::win32
