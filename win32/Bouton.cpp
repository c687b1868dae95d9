#include "Bouton.h"

#include "ImageAide.h"

namespace vorsil::win32 {

void TBouton::CreeBouton(TCreation creation) {
  creation.classe = L"BUTTON";
  creation.style |= WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  Cree(creation);
}

TBouton::~TBouton() {
  if (icone_ != nullptr) ::DestroyIcon(icone_);
}

// The picture made for the new size replaces the old one, which goes once
// the button no longer holds it.
void TBouton::ImageAide(int cote, int marge) {
  HICON ancienne = icone_;
  icone_ = CreeImageAide(cote, marge);
  ::SendMessageW(Hwnd(), BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icone_));
  if (ancienne != nullptr) ::DestroyIcon(ancienne);
}

void TBouton::Notification(UINT code) {
  if (code == BN_CLICKED && OnClick) OnClick();
}

}  // namespace vorsil::win32
