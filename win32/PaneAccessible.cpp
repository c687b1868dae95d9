#include "win32/PaneAccessible.h"

#include "LectureAccessible.h"
#include "win32/PaneListe.h"

namespace vorsil::win32 {

namespace {

// The length is passed explicitly, so a null character inside the text does not cut it short, and
// an empty text gives an empty BSTR. The cast holds because OLECHAR and char16_t are both 16 bits
// wide on Windows. The receiver frees the string.
BSTR EnBstr(const std::u16string& texte) {
  return ::SysAllocStringLen(reinterpret_cast<const OLECHAR*>(texte.data()),
                             static_cast<UINT>(texte.size()));
}

// VariantInit frees nothing, so `v` must not own a value on entry.
void Entier(VARIANT* v, long valeur) {
  ::VariantInit(v);
  v->vt = VT_I4;
  v->lVal = valeur;
}

}  // namespace

// Only the address is kept. The count starts at 1, which is the creator's own reference to
// release.
TPaneAccessible::TPaneAccessible(const TPaneListe& pane) : pane_(&pane) {}

HRESULT TPaneAccessible::Verifie(const VARIANT& enfant) const {
  if (pane_ == nullptr) return RPC_E_DISCONNECTED;
  // CHILDID_SELF is 0, so a VT_I4 of 0 passes, while a VT_I4 of 1 or a VT_EMPTY is refused.
  if (enfant.vt != VT_I4 || enfant.lVal != CHILDID_SELF) return E_INVALIDARG;
  return S_OK;
}

// ---------------------------------------------------------------------------
// IDispatch

HRESULT TPaneAccessible::GetTypeInfoCount(UINT* nombre) {
  if (nombre == nullptr) return E_POINTER;
  *nombre = 0;
  return S_OK;
}

HRESULT TPaneAccessible::GetTypeInfo(UINT, LCID, ITypeInfo**) {
  return E_NOTIMPL;
}

HRESULT TPaneAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
  return E_NOTIMPL;
}

HRESULT TPaneAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                UINT*) {
  return E_NOTIMPL;
}

// ---------------------------------------------------------------------------
// What is read

// The parent is the system's object for the pane's own window.
HRESULT TPaneAccessible::get_accParent(IDispatch** parent) {
  if (parent == nullptr) return E_POINTER;
  *parent = nullptr;
  if (pane_ == nullptr) return RPC_E_DISCONNECTED;
  // OBJID_WINDOW matters: the pane answers OBJID_CLIENT with this very object, which would make it
  // its own parent.
  return ::AccessibleObjectFromWindow(pane_->Hwnd(), static_cast<DWORD>(OBJID_WINDOW),
                                      IID_IDispatch, reinterpret_cast<void**>(parent));
}

HRESULT TPaneAccessible::get_accChildCount(long* nombre) {
  if (nombre == nullptr) return E_POINTER;
  *nombre = 0;
  return pane_ == nullptr ? RPC_E_DISCONNECTED : S_OK;
}

HRESULT TPaneAccessible::get_accChild(VARIANT, IDispatch** objet) {
  if (objet == nullptr) return E_POINTER;
  *objet = nullptr;
  return E_INVALIDARG;
}

HRESULT TPaneAccessible::get_accName(VARIANT enfant, BSTR* nom) {
  if (nom == nullptr) return E_POINTER;
  *nom = nullptr;
  if (const HRESULT r = Verifie(enfant); r != S_OK) return r;
  const std::wstring& texte = pane_->NomAccessible();
  *nom = ::SysAllocStringLen(texte.data(), static_cast<UINT>(texte.size()));
  return S_OK;
}

// The caret's line, without its line end.
HRESULT TPaneAccessible::get_accValue(VARIANT enfant, BSTR* valeur) {
  if (valeur == nullptr) return E_POINTER;
  *valeur = nullptr;
  if (const HRESULT r = Verifie(enfant); r != S_OK) return r;
  // The caret's position gives a line number, and that line alone is fetched.
  const vorsil::TListeApi& liste = pane_->Liste();
  *valeur =
      EnBstr(vorsil::TLectureAccessible(liste).Ligne(liste.LigneDe(pane_->Editeur().Curseur())));
  return S_OK;
}

HRESULT TPaneAccessible::get_accDescription(VARIANT enfant, BSTR* description) {
  if (description == nullptr) return E_POINTER;
  *description = nullptr;
  const HRESULT r = Verifie(enfant);
  // The null string stands with S_FALSE for "no description"; an error from Verifie passes through
  // unchanged.
  return r == S_OK ? S_FALSE : r;
}

HRESULT TPaneAccessible::get_accRole(VARIANT enfant, VARIANT* role) {
  if (role == nullptr) return E_POINTER;
  ::VariantInit(role);
  if (const HRESULT r = Verifie(enfant); r != S_OK) return r;
  Entier(role, ROLE_SYSTEM_TEXT);
  return S_OK;
}

HRESULT TPaneAccessible::get_accState(VARIANT enfant, VARIANT* etat) {
  if (etat == nullptr) return E_POINTER;
  ::VariantInit(etat);
  if (const HRESULT r = Verifie(enfant); r != S_OK) return r;
  const HWND hwnd = pane_->Hwnd();
  // The states are bits added together: focusable (0x100000), focused (0x4) and read-only (0x40)
  // give 0x100044.
  long etats = STATE_SYSTEM_FOCUSABLE;
  // GetFocus answers for the calling thread's message queue, so the match depends on running on
  // the window's own thread.
  if (::GetFocus() == hwnd) etats |= STATE_SYSTEM_FOCUSED;
  if (::GetWindowLongW(hwnd, GWL_STYLE) & ES_READONLY) etats |= STATE_SYSTEM_READONLY;
  // This is also true when a parent window is hidden.
  if (!::IsWindowVisible(hwnd)) etats |= STATE_SYSTEM_INVISIBLE;
  if (!::IsWindowEnabled(hwnd)) etats |= STATE_SYSTEM_UNAVAILABLE;
  Entier(etat, etats);
  return S_OK;
}

HRESULT TPaneAccessible::get_accHelp(VARIANT enfant, BSTR* aide) {
  if (aide == nullptr) return E_POINTER;
  *aide = nullptr;
  const HRESULT r = Verifie(enfant);
  return r == S_OK ? S_FALSE : r;
}

// The answer is fixed, so neither the pane nor the child is checked, and either pointer may be
// null.
HRESULT TPaneAccessible::get_accHelpTopic(BSTR* fichier, VARIANT, long* sujet) {
  if (fichier != nullptr) *fichier = nullptr;
  if (sujet != nullptr) *sujet = -1;
  return S_FALSE;
}

HRESULT TPaneAccessible::get_accKeyboardShortcut(VARIANT enfant, BSTR* raccourci) {
  if (raccourci == nullptr) return E_POINTER;
  *raccourci = nullptr;
  const HRESULT r = Verifie(enfant);
  return r == S_OK ? S_FALSE : r;
}

HRESULT TPaneAccessible::get_accFocus(VARIANT* focus) {
  if (focus == nullptr) return E_POINTER;
  ::VariantInit(focus);
  if (pane_ == nullptr) return RPC_E_DISCONNECTED;
  // The result stays VT_EMPTY when the focus is elsewhere.
  if (::GetFocus() != pane_->Hwnd()) return S_FALSE;
  Entier(focus, CHILDID_SELF);
  return S_OK;
}

HRESULT TPaneAccessible::get_accSelection(VARIANT* selection) {
  if (selection == nullptr) return E_POINTER;
  ::VariantInit(selection);
  return pane_ == nullptr ? RPC_E_DISCONNECTED : S_FALSE;
}

HRESULT TPaneAccessible::get_accDefaultAction(VARIANT enfant, BSTR* action) {
  if (action == nullptr) return E_POINTER;
  *action = nullptr;
  const HRESULT r = Verifie(enfant);
  return r == S_OK ? S_FALSE : r;
}

// ---------------------------------------------------------------------------
// Where it is, and what can be done

HRESULT TPaneAccessible::accSelect(long drapeaux, VARIANT enfant) {
  if (const HRESULT r = Verifie(enfant); r != S_OK) return r;
  // An exact comparison, not a bit test: SELFLAG_TAKEFOCUS (1) combined with SELFLAG_TAKESELECTION
  // (2) makes 3 and is refused.
  if (drapeaux != SELFLAG_TAKEFOCUS) return E_INVALIDARG;
  ::SetFocus(pane_->Hwnd());
  return S_OK;
}

// The pane's window on the screen, frame included.
HRESULT TPaneAccessible::accLocation(long* x, long* y, long* largeur, long* hauteur,
                                     VARIANT enfant) {
  if (x == nullptr || y == nullptr || largeur == nullptr || hauteur == nullptr) return E_POINTER;
  *x = *y = *largeur = *hauteur = 0;
  if (const HRESULT r = Verifie(enfant); r != S_OK) return r;
  RECT r{};
  // Right and bottom are exclusive, so edges at 100 and 500 give a width of 400.
  if (!::GetWindowRect(pane_->Hwnd(), &r)) return E_FAIL;
  *x = r.left;
  *y = r.top;
  *largeur = r.right - r.left;
  *hauteur = r.bottom - r.top;
  return S_OK;
}

HRESULT TPaneAccessible::accNavigate(long, VARIANT depart, VARIANT* arrivee) {
  if (arrivee == nullptr) return E_POINTER;
  ::VariantInit(arrivee);
  const HRESULT r = Verifie(depart);
  return r == S_OK ? S_FALSE : r;
}

HRESULT TPaneAccessible::accHitTest(long x, long y, VARIANT* enfant) {
  if (enfant == nullptr) return E_POINTER;
  ::VariantInit(enfant);
  if (pane_ == nullptr) return RPC_E_DISCONNECTED;
  RECT r{};
  ::GetWindowRect(pane_->Hwnd(), &r);
  const POINT point{x, y};
  // PtInRect leaves out the right and bottom edges: with edges at 100 and 500, an x of 499 can hit
  // and 500 cannot.
  if (!::PtInRect(&r, point)) return S_FALSE;
  Entier(enfant, CHILDID_SELF);
  return S_OK;
}

HRESULT TPaneAccessible::accDoDefaultAction(VARIANT enfant) {
  const HRESULT r = Verifie(enfant);
  // Matches get_accDefaultAction, which names no action.
  return r == S_OK ? DISP_E_MEMBERNOTFOUND : r;
}

// The name and the value cannot be set through this interface.
HRESULT TPaneAccessible::put_accName(VARIANT, BSTR) {
  return E_NOTIMPL;
}

HRESULT TPaneAccessible::put_accValue(VARIANT, BSTR) {
  return E_NOTIMPL;
}

}  // namespace vorsil::win32
