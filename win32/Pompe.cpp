#include "Pompe.h"

namespace vorsil::win32 {

namespace {

void Distribue(HWND dialogue, MSG& message) {
  if (dialogue != nullptr && ::IsWindow(dialogue) && ::IsDialogMessageW(dialogue, &message)) {
    return;
  }
  ::TranslateMessage(&message);
  ::DispatchMessageW(&message);
}

}  // namespace

void VideFileMessages(HWND dialogue) {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      ::PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    Distribue(dialogue, message);
  }
}

int BoucleMessages(HWND dialogue) {
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) Distribue(dialogue, message);
  return static_cast<int>(message.wParam);
}

}  // namespace vorsil::win32
