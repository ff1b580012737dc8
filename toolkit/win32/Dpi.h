#pragma once

#include <windows.h>

namespace toolkit::win32 {

// The window's dots per inch (96 at scale 1): the monitor's, as the program is aware of each
// monitor's own scale; the system's on Windows older than 10.
int dpiOf(HWND hwnd);

// A system metric (SM_CXICON...) at a DPI; at the system's DPI on Windows older than 10.
int systemMetricFor(int metric, int dpi);

// The window's outer size for a client area of a size, with the frame of the style at a DPI.
RECT outerRectFor(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi);

}  // namespace toolkit::win32
