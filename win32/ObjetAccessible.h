#pragma once

#include <ole2.h>
#include <oleacc.h>
#include <windows.h>

#include <atomic>

// The methods of IDispatch and IAccessible past IUnknown, as
// X(name, (parameters), (arguments)): the one list each accessible object
// declares, and that an object handing its questions on to another expands
// to forward them. get_accName stands apart, since an object that forwards
// the rest names itself.
// clang-format off
#define VORSIL_IACCESSIBLE_NOM(X) X(get_accName, (VARIANT enfant, BSTR* nom), (enfant, nom))
#define VORSIL_IACCESSIBLE_SAUF_NOM(X)                                                             \
  X(GetTypeInfoCount, (UINT* nombre), (nombre))                                                    \
  X(GetTypeInfo, (UINT i, LCID l, ITypeInfo** t), (i, l, t))                                       \
  X(GetIDsOfNames, (REFIID iid, LPOLESTR* noms, UINT n, LCID l, DISPID* ids),                      \
    (iid, noms, n, l, ids))                                                                        \
  X(Invoke,                                                                                        \
    (DISPID id, REFIID iid, LCID l, WORD f, DISPPARAMS* p, VARIANT* r, EXCEPINFO* e, UINT* a),     \
    (id, iid, l, f, p, r, e, a))                                                                   \
  X(get_accParent, (IDispatch** parent), (parent))                                                 \
  X(get_accChildCount, (long* nombre), (nombre))                                                   \
  X(get_accChild, (VARIANT enfant, IDispatch** objet), (enfant, objet))                            \
  X(get_accValue, (VARIANT enfant, BSTR* valeur), (enfant, valeur))                                \
  X(get_accDescription, (VARIANT enfant, BSTR* description), (enfant, description))                \
  X(get_accRole, (VARIANT enfant, VARIANT* role), (enfant, role))                                  \
  X(get_accState, (VARIANT enfant, VARIANT* etat), (enfant, etat))                                 \
  X(get_accHelp, (VARIANT enfant, BSTR* aide), (enfant, aide))                                     \
  X(get_accHelpTopic, (BSTR* fichier, VARIANT enfant, long* sujet), (fichier, enfant, sujet))      \
  X(get_accKeyboardShortcut, (VARIANT enfant, BSTR* raccourci), (enfant, raccourci))               \
  X(get_accFocus, (VARIANT* focus), (focus))                                                       \
  X(get_accSelection, (VARIANT* selection), (selection))                                           \
  X(get_accDefaultAction, (VARIANT enfant, BSTR* action), (enfant, action))                        \
  X(accSelect, (long drapeaux, VARIANT enfant), (drapeaux, enfant))                                \
  X(accLocation, (long* x, long* y, long* largeur, long* hauteur, VARIANT enfant),                 \
    (x, y, largeur, hauteur, enfant))                                                              \
  X(accNavigate, (long sens, VARIANT depart, VARIANT* arrivee), (sens, depart, arrivee))           \
  X(accHitTest, (long x, long y, VARIANT* enfant), (x, y, enfant))                                 \
  X(accDoDefaultAction, (VARIANT enfant), (enfant))                                                \
  X(put_accName, (VARIANT enfant, BSTR nom), (enfant, nom))                                        \
  X(put_accValue, (VARIANT enfant, BSTR valeur), (enfant, valeur))
#define VORSIL_IACCESSIBLE(X) VORSIL_IACCESSIBLE_NOM(X) VORSIL_IACCESSIBLE_SAUF_NOM(X)
// clang-format on

// Declares one method of the list, for the class body.
#define VORSIL_DECLARE_METHODE(nom, parametres, arguments) \
  HRESULT STDMETHODCALLTYPE nom parametres override;

namespace vorsil::win32 {

// What every accessible object of the window shares: IUnknown over a
// reference count that starts at one, the interfaces it answers to
// (IUnknown, IDispatch, IAccessible), and its end in Release, deleted as
// its own final class `T`. COM interfaces have no virtual destructor: `T`
// names this base its friend and keeps its destructor private.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
template <class T>
class TObjetAccessible : public IAccessible {
 public:
  TObjetAccessible(const TObjetAccessible&) = delete;
  TObjetAccessible& operator=(const TObjetAccessible&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** objet) override {
    if (objet == nullptr) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
      *objet = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *objet = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG reste = --references_;
    if (reste == 0) delete static_cast<T*>(this);
    return reste;
  }

 protected:
  TObjetAccessible() = default;
  ~TObjetAccessible() = default;

 private:
  std::atomic<ULONG> references_{1};
};
#pragma GCC diagnostic pop

}  // namespace vorsil::win32
