#include "ChampAccessible.h"

#include <utility>

namespace vorsil::win32 {

TChampAccessible* TChampAccessible::Cree(HWND champ, std::wstring nom) {
  IAccessible* systeme = nullptr;
  if (FAILED(::CreateStdAccessibleObject(champ, OBJID_CLIENT, IID_IAccessible,
                                         reinterpret_cast<void**>(&systeme))) ||
      systeme == nullptr) {
    return nullptr;
  }
  return new TChampAccessible(systeme, std::move(nom));
}

TChampAccessible::TChampAccessible(IAccessible* systeme, std::wstring nom)
    : systeme_(systeme), nom_(std::move(nom)) {}

TChampAccessible::~TChampAccessible() {
  systeme_->Release();
}

HRESULT TChampAccessible::QueryInterface(REFIID iid, void** objet) {
  if (objet == nullptr) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
    *objet = static_cast<IAccessible*>(this);
    AddRef();
    return S_OK;
  }
  *objet = nullptr;
  return E_NOINTERFACE;
}

ULONG TChampAccessible::AddRef() {
  return ++references_;
}

ULONG TChampAccessible::Release() {
  const ULONG reste = --references_;
  if (reste == 0) delete this;
  return reste;
}

// The object itself has the name; its children (none for an edit field)
// what the system says.
HRESULT TChampAccessible::get_accName(VARIANT enfant, BSTR* nom) {
  if (enfant.vt != VT_I4 || enfant.lVal != CHILDID_SELF) return systeme_->get_accName(enfant, nom);
  if (nom == nullptr) return E_POINTER;
  *nom = ::SysAllocStringLen(nom_.data(), static_cast<UINT>(nom_.size()));
  return *nom != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT TChampAccessible::GetTypeInfoCount(UINT* nombre) {
  return systeme_->GetTypeInfoCount(nombre);
}
HRESULT TChampAccessible::GetTypeInfo(UINT i, LCID l, ITypeInfo** t) {
  return systeme_->GetTypeInfo(i, l, t);
}
HRESULT TChampAccessible::GetIDsOfNames(REFIID iid, LPOLESTR* noms, UINT n, LCID l, DISPID* ids) {
  return systeme_->GetIDsOfNames(iid, noms, n, l, ids);
}
HRESULT TChampAccessible::Invoke(DISPID id, REFIID iid, LCID l, WORD f, DISPPARAMS* p, VARIANT* r,
                                 EXCEPINFO* e, UINT* a) {
  return systeme_->Invoke(id, iid, l, f, p, r, e, a);
}
HRESULT TChampAccessible::get_accParent(IDispatch** parent) {
  return systeme_->get_accParent(parent);
}
HRESULT TChampAccessible::get_accChildCount(long* nombre) {
  return systeme_->get_accChildCount(nombre);
}
HRESULT TChampAccessible::get_accChild(VARIANT enfant, IDispatch** objet) {
  return systeme_->get_accChild(enfant, objet);
}
HRESULT TChampAccessible::get_accValue(VARIANT enfant, BSTR* valeur) {
  return systeme_->get_accValue(enfant, valeur);
}
HRESULT TChampAccessible::get_accDescription(VARIANT enfant, BSTR* description) {
  return systeme_->get_accDescription(enfant, description);
}
HRESULT TChampAccessible::get_accRole(VARIANT enfant, VARIANT* role) {
  return systeme_->get_accRole(enfant, role);
}
HRESULT TChampAccessible::get_accState(VARIANT enfant, VARIANT* etat) {
  return systeme_->get_accState(enfant, etat);
}
HRESULT TChampAccessible::get_accHelp(VARIANT enfant, BSTR* aide) {
  return systeme_->get_accHelp(enfant, aide);
}
HRESULT TChampAccessible::get_accHelpTopic(BSTR* fichier, VARIANT enfant, long* sujet) {
  return systeme_->get_accHelpTopic(fichier, enfant, sujet);
}
HRESULT TChampAccessible::get_accKeyboardShortcut(VARIANT enfant, BSTR* raccourci) {
  return systeme_->get_accKeyboardShortcut(enfant, raccourci);
}
HRESULT TChampAccessible::get_accFocus(VARIANT* focus) {
  return systeme_->get_accFocus(focus);
}
HRESULT TChampAccessible::get_accSelection(VARIANT* selection) {
  return systeme_->get_accSelection(selection);
}
HRESULT TChampAccessible::get_accDefaultAction(VARIANT enfant, BSTR* action) {
  return systeme_->get_accDefaultAction(enfant, action);
}
HRESULT TChampAccessible::accSelect(long drapeaux, VARIANT enfant) {
  return systeme_->accSelect(drapeaux, enfant);
}
HRESULT TChampAccessible::accLocation(long* x, long* y, long* largeur, long* hauteur,
                                      VARIANT enfant) {
  return systeme_->accLocation(x, y, largeur, hauteur, enfant);
}
HRESULT TChampAccessible::accNavigate(long sens, VARIANT depart, VARIANT* arrivee) {
  return systeme_->accNavigate(sens, depart, arrivee);
}
HRESULT TChampAccessible::accHitTest(long x, long y, VARIANT* enfant) {
  return systeme_->accHitTest(x, y, enfant);
}
HRESULT TChampAccessible::accDoDefaultAction(VARIANT enfant) {
  return systeme_->accDoDefaultAction(enfant);
}
HRESULT TChampAccessible::put_accName(VARIANT enfant, BSTR nom) {
  return systeme_->put_accName(enfant, nom);
}
HRESULT TChampAccessible::put_accValue(VARIANT enfant, BSTR valeur) {
  return systeme_->put_accValue(enfant, valeur);
}

}  // namespace vorsil::win32
