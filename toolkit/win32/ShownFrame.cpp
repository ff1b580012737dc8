#include "ShownFrame.h"

#include "SystemLibraries.h"

namespace toolkit::win32 {

namespace {

// dwmapi.dll, none of the known DLLs, from the system folder; the attribute's number, as
// dwmapi.h has it, without its header.
using GetWindowAttributeFunction = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);
constexpr DWORD kExtendedFrameBounds = 9;

GetWindowAttributeFunction windowAttribute() {
    static const auto function = [] {
        HMODULE library = systemLibrary(L"dwmapi.dll");
        return library == nullptr
                   ? nullptr
                   : reinterpret_cast<GetWindowAttributeFunction>(
                         reinterpret_cast<void*>(GetProcAddress(library, "DwmGetWindowAttribute")));
    }();
    return function;
}

}  // namespace

RECT shownFrame(HWND hwnd) {
    RECT window{};
    GetWindowRect(hwnd, &window);
    RECT bounds{};
    RECT inside{};
    // Only bounds within the window's rectangle: a compositor that is off tells none.
    if (const auto get = windowAttribute();
        get != nullptr && SUCCEEDED(get(hwnd, kExtendedFrameBounds, &bounds, sizeof bounds)) &&
        !IsRectEmpty(&bounds) && IntersectRect(&inside, &bounds, &window) &&
        EqualRect(&inside, &bounds)) {
        return bounds;
    }
    return window;
}

}  // namespace toolkit::win32
