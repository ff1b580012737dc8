// The Windows idle floor: the blue window with its labels and button and nothing more, what
// any Windows program pays to start and to exist.
#include "BlueWindow.h"

namespace {

blue_window::Fonts fonts;

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        blue_window::paintLabels(dc, ps.rcPaint, fonts);
        EndPaint(window, &ps);
        return 0;
    }
    return blue_window::handleCommon(window, message) ? 0 : DefWindowProcW(window, message, w, l);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    fonts = blue_window::loadFonts();
    HWND window = blue_window::create(L"IdleFloor", procedure, fonts);
    if (fonts.labels == nullptr || window == nullptr) {
        return 1;
    }
    blue_window::show(window);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
