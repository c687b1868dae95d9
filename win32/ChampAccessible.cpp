#include "win32/ChampAccessible.h"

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

// The object itself has the name; its children (none for an edit field)
// what the system says.
HRESULT TChampAccessible::get_accName(VARIANT enfant, BSTR* nom) {
  if (enfant.vt != VT_I4 || enfant.lVal != CHILDID_SELF) return systeme_->get_accName(enfant, nom);
  if (nom == nullptr) return E_POINTER;
  *nom = ::SysAllocStringLen(nom_.data(), static_cast<UINT>(nom_.size()));
  return *nom != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Every other question, as the system's object answers it.
#define VORSIL_RELAIE(nom, parametres, arguments) \
  HRESULT TChampAccessible::nom parametres {      \
    return systeme_->nom arguments;               \
  }
VORSIL_IACCESSIBLE_SAUF_NOM(VORSIL_RELAIE)
#undef VORSIL_RELAIE

}  // namespace vorsil::win32
