#pragma once

#include <windows.h>

namespace vorsil::win32 {

// The dots per inch a window is shown at: the system's answer for the
// window where it has one (Windows 10 1607 on), else the screen's.
// 96 when neither answers.
int PppDe(HWND fenetre);

// The outer rectangle of a window whose client area is `client`, for the
// style given at `ppp` dots per inch (the frame scaled where the system
// can, else its own).
RECT RectangleFenetre(const RECT& client, DWORD style, DWORD styleEtendu, int ppp);

}  // namespace vorsil::win32
