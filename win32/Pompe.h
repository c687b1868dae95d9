#pragma once

#include <windows.h>

namespace vorsil::win32 {

// The event pump: handles every message waiting in the thread's queue,
// with the dialog manager's keys for `dialogue` (Tab, Shift+Tab, Enter,
// mnemonics), and returns when none is left. A WM_QUIT met on the way is
// posted again for the message loop.
void VideFileMessages(HWND dialogue);

// The message loop: runs until WM_QUIT and returns its exit code.
int BoucleMessages(HWND dialogue);

}  // namespace vorsil::win32
