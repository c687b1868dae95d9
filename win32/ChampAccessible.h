#pragma once

#include <string>

#include "win32/ObjetAccessible.h"

namespace vorsil::win32 {

// The accessible object an edit field answers WM_GETOBJECT with
// (OBJID_CLIENT): the system's own object for the field, which reads its
// text, caret and state, with the name given here, since the field has no
// label of its own before it for the system to take one from. It holds
// the system's object until its last reference goes.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class TChampAccessible final : public TObjetAccessible<TChampAccessible> {
 public:
  // The object for `champ` named `nom`, or null when the system makes none.
  static TChampAccessible* Cree(HWND champ, std::wstring nom);

  // The system's object answers every question, but for the name.
  VORSIL_IACCESSIBLE(VORSIL_DECLARE_METHODE)

 private:
  friend class TObjetAccessible<TChampAccessible>;
  TChampAccessible(IAccessible* systeme, std::wstring nom);
  ~TChampAccessible();

  IAccessible* systeme_;
  std::wstring nom_;
};
#pragma GCC diagnostic pop

}  // namespace vorsil::win32
