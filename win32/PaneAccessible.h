#pragma once

#include "win32/ObjetAccessible.h"

namespace vorsil::win32 {

class TPaneListe;

// The accessible object a list pane answers WM_GETOBJECT with (OBJID_CLIENT):
// an editable text (ROLE_SYSTEM_TEXT) named after the pane, whose value is
// the text of the caret's line, read from the editing model at each
// question (never the whole list); its state says focusable, focused when
// the pane has the focus, read-only when the pane's style says so. A
// COM object of its own reference count: the pane disconnects it when it
// goes, after which every question fails with RPC_E_DISCONNECTED.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class TPaneAccessible final : public TObjetAccessible<TPaneAccessible> {
 public:
  explicit TPaneAccessible(const TPaneListe& pane);

  // The pane is going: nothing more is read from it.
  void Deconnecte() { pane_ = nullptr; }

  // No type information (screen readers call IAccessible directly); each
  // question answered from the pane.
  VORSIL_IACCESSIBLE(VORSIL_DECLARE_METHODE)

 private:
  friend class TObjetAccessible<TPaneAccessible>;
  ~TPaneAccessible() = default;
  // S_OK when the pane is there and `enfant` names the object itself.
  HRESULT Verifie(const VARIANT& enfant) const;

  const TPaneListe* pane_;
};
#pragma GCC diagnostic pop

}  // namespace vorsil::win32
