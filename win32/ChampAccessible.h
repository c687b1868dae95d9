#pragma once

#include <ole2.h>
#include <oleacc.h>
#include <windows.h>

#include <atomic>
#include <string>

namespace vorsil::win32 {

// The accessible object an edit field answers WM_GETOBJECT with
// (OBJID_CLIENT): the system's own object for the field, which reads its
// text, caret and state, with the name given here, since the field has no
// label of its own before it for the system to take one from. A COM
// object of its own reference count, holding the system's object; it
// deletes itself, as its own final class, in Release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class TChampAccessible final : public IAccessible {
 public:
  // The object for `champ` named `nom`, or null when the system makes none.
  static TChampAccessible* Cree(HWND champ, std::wstring nom);
  TChampAccessible(const TChampAccessible&) = delete;
  TChampAccessible& operator=(const TChampAccessible&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** objet) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  // IDispatch and IAccessible: the system's object answers, but for the name.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* nombre) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override;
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
  TChampAccessible(IAccessible* systeme, std::wstring nom);
  ~TChampAccessible();

  IAccessible* systeme_;
  std::wstring nom_;
  std::atomic<ULONG> references_{1};
};
#pragma GCC diagnostic pop

}  // namespace vorsil::win32
