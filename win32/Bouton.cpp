/*
 * Builds a push button on the system's BUTTON class and turns its click notification into a
 * callback.
 */
#include "Bouton.h"

namespace vorsil::win32 {

void TBouton::CreeBouton(TCreation creation) {
  creation.classe = L"BUTTON";
  creation.style |= WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  Cree(creation);
}

void TBouton::ImageAide(int cote) {
  // A shared icon belongs to the system, so nothing here destroys it.
  icone_ = static_cast<HICON>(::LoadImageW(nullptr, MAKEINTRESOURCEW(32514), IMAGE_ICON, cote, cote,
                                           LR_SHARED));  // OIC_QUES
  ::SendMessageW(Hwnd(), BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icone_));
}

void TBouton::Notification(UINT code) {
  if (code == BN_CLICKED && OnClick) OnClick();
}

}  // namespace vorsil::win32
