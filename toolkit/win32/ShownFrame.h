#pragma once

#include <windows.h>

namespace toolkit::win32 {

// The bounds of a shown window's frame as the screen shows it: the compositor's, where the
// system tells them (Windows 10 and later count an invisible strip round the frame in the
// window's rectangle), else the window's rectangle.
RECT shownFrame(HWND hwnd);

}  // namespace toolkit::win32
