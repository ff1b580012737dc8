/*
 * Answers DPI questions through functions of user32 that are looked up by name, since linking to
 * them directly would keep the program from starting where they are absent. Each lookup happens
 * once, on first use, and a null pointer or a failed call leads to the older function that knows
 * only the system's DPI.
 */
#include "Dpi.h"

namespace toolkit::win32 {

namespace {

// Looked up at run time: Windows 10 (1607) and later, and Wine, have them.
template <typename Function>
Function user32(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using MetricForDpiFunction = int(WINAPI*)(int, UINT);

}  // namespace

int dpiOf(HWND hwnd) {
    static const auto forWindow = user32<GetDpiForWindowFunction>("GetDpiForWindow");
    if (forWindow != nullptr && hwnd != nullptr) {
        if (const UINT dpi = forWindow(hwnd); dpi > 0) {
            return static_cast<int>(dpi);
        }
    }
    // Also the path for a null window, which is how a caller asks for the system's DPI.
    HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen != nullptr) {
        ReleaseDC(nullptr, screen);
    }
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

int systemMetricFor(int metric, int dpi) {
    static const auto forDpi = user32<MetricForDpiFunction>("GetSystemMetricsForDpi");
    if (forDpi != nullptr) {
        if (const int value = forDpi(metric, static_cast<UINT>(dpi)); value > 0) {
            return value;
        }
    }
    return GetSystemMetrics(metric);
}

RECT outerRectFor(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi) {
    static const auto forDpi = user32<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
    RECT outer{0, 0, clientWidth, clientHeight};
    if (forDpi == nullptr || !forDpi(&outer, style, FALSE, exStyle, static_cast<UINT>(dpi))) {
        // The failed call may have altered the rectangle, so it is set again. The client area
        // starts at (0, 0), so left and top usually come out negative and the outer width is right
        // minus left.
        outer = {0, 0, clientWidth, clientHeight};
        AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    }
    return outer;
}

}  // namespace toolkit::win32
