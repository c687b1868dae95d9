#include "AccessibilitePane.h"

#include <ole2.h>
#include <oleacc.h>

#include "LectureAccessible.h"
#include "Texte.h"
#include "win32/PaneAccessible.h"
#include "win32/PaneListe.h"

namespace vorsil::win32 {

TAccessibilitePane::~TAccessibilitePane() {
  if (objet_ == nullptr) return;
  // Disconnected before the release, since a client's reference may keep the object alive after
  // the pane.
  objet_->Deconnecte();
  objet_->Release();
}

void TAccessibilitePane::SetNom(std::string_view octets) {
  nom_ = VersUtf16(octets);
}

// The object is marshalled through COM, which the thread needs: it is
// started here once (the program's one thread, a single-threaded
// apartment, as its dialogs want).
LRESULT TAccessibilitePane::Repond(WPARAM w) {
  static const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  static_cast<void>(com);
  if (objet_ == nullptr) objet_ = new TPaneAccessible(pane_);
  return ::LresultFromObject(IID_IAccessible, w, objet_);
}

void TAccessibilitePane::Notifie(DWORD evenement, LONG objet) const {
  if (pane_.Hwnd() != nullptr) ::NotifyWinEvent(evenement, pane_.Hwnd(), objet, CHILDID_SELF);
}

// The caret's line, as the object's value gives it.
std::u16string TAccessibilitePane::Valeur() const {
  const vorsil::TListeApi& liste = pane_.Liste();
  return vorsil::TLectureAccessible(liste).Ligne(liste.LigneDe(pane_.Editeur().Curseur()));
}

void TAccessibilitePane::DitValeur() {
  std::u16string valeur = Valeur();
  if (valeur == valeur_) return;
  valeur_ = std::move(valeur);
  Notifie(EVENT_OBJECT_VALUECHANGE, OBJID_CLIENT);
}

void TAccessibilitePane::CurseurDeplace() {
  Notifie(EVENT_OBJECT_LOCATIONCHANGE, OBJID_CARET);
  DitValeur();
}

void TAccessibilitePane::TexteChange() {
  if (annoncePrevue_ || pane_.Hwnd() == nullptr) return;
  annoncePrevue_ = true;
  ::PostMessageW(pane_.Hwnd(), kAnnonce, 0, 0);
}

void TAccessibilitePane::Annonce() {
  annoncePrevue_ = false;
  DitValeur();
}

}  // namespace vorsil::win32
