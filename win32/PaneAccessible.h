#pragma once

#include <ole2.h>
#include <oleacc.h>
#include <windows.h>

#include <atomic>
#include <string>

namespace vorsil::win32 {

class TPaneListe;

// The accessible object a list pane answers WM_GETOBJECT with (OBJID_CLIENT):
// an editable text (ROLE_SYSTEM_TEXT) named after the pane, whose value is
// the text of the caret's line, read from the editing model at each
// question (never the whole list); its state says focusable, focused when
// the pane has the focus, read-only when the pane's style says so. A
// COM object of its own reference count: the pane disconnects it when it
// goes, after which every question fails with RPC_E_DISCONNECTED.
// COM interfaces have no virtual destructor: the object deletes itself, as
// its own final class, in Release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class TPaneAccessible final : public IAccessible {
 public:
  explicit TPaneAccessible(const TPaneListe& pane);
  TPaneAccessible(const TPaneAccessible&) = delete;
  TPaneAccessible& operator=(const TPaneAccessible&) = delete;

  // The pane is going: nothing more is read from it.
  void Deconnecte() { pane_ = nullptr; }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** objet) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  // IDispatch: no type information; screen readers call IAccessible directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* nombre) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override;
  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* nombre) override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT enfant, IDispatch** objet) override;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT enfant, BSTR* nom) override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT enfant, BSTR* valeur) override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT enfant, BSTR* description) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT enfant, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT enfant, VARIANT* etat) override;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT enfant, BSTR* aide) override;
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* fichier, VARIANT enfant, long* sujet) override;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT enfant, BSTR* raccourci) override;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT enfant, BSTR* action) override;
  HRESULT STDMETHODCALLTYPE accSelect(long drapeaux, VARIANT enfant) override;
  HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* largeur, long* hauteur,
                                        VARIANT enfant) override;
  HRESULT STDMETHODCALLTYPE accNavigate(long sens, VARIANT depart, VARIANT* arrivee) override;
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* enfant) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT enfant) override;
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT enfant, BSTR nom) override;
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT enfant, BSTR valeur) override;

 private:
  ~TPaneAccessible() = default;
  // S_OK when the pane is there and `enfant` names the object itself.
  HRESULT Verifie(const VARIANT& enfant) const;

  const TPaneListe* pane_;
  std::atomic<ULONG> references_{1};
};
#pragma GCC diagnostic pop

}  // namespace vorsil::win32
