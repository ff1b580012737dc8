#pragma once

#include <windows.h>

#include "Geometry.h"

namespace toolkit::win32 {

// The window's dots per inch (96 at scale 1): the monitor's, as the program is aware of each
// monitor's own scale; the system's on Windows older than 10.
int dpiOf(HWND hwnd);

// A system metric (SM_CXICON...) at a DPI; at the system's DPI on Windows older than 10.
int systemMetricFor(int metric, int dpi);

// The window's outer size for a client area of a size, with the frame of the style at a DPI.
RECT outerRectFor(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi);

// The window's units (595 x 423 for the form) in device pixels at a scale: each edge rounded
// on its own, so that neighbouring boxes share their edges at any scale.
struct DeviceScale {
    double scale = 1.0;
    int pixel(int unit) const;
    RECT box(const TRect& units) const;
    int unit(int pixel) const;  // the unit a device pixel lies in
};

}  // namespace toolkit::win32
