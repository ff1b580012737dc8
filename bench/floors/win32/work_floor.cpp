// The Windows work floor: the blue window with one 100 × 100 picture swapped for another 42
// times a second, woken by a high-resolution waitable timer in the message loop as the game's
// clock is; the least any Windows program pays for 42 ticks and 42 small repaints a second.
#include <algorithm>

#include "BlueWindow.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace {

constexpr RECT kPictureBox{0, 0, 100, 100};
constexpr LONGLONG kTicksPerSecond = 42;

blue_window::Fonts fonts;
HDC pictures[2] = {};
int shown = 0;

// A picture of one colour, in a memory DC of its own.
HDC makePicture(COLORREF colour) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    SelectObject(dc, CreateCompatibleBitmap(screen, 100, 100));
    ReleaseDC(nullptr, screen);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &kPictureBox, brush);
    DeleteObject(brush);
    return dc;
}

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        blue_window::paintLabels(dc, ps.rcPaint, fonts);
        BitBlt(dc, 0, 0, 100, 100, pictures[shown], 0, 0, SRCCOPY);
        EndPaint(window, &ps);
        return 0;
    }
    return blue_window::handleCommon(window, message) ? 0 : DefWindowProcW(window, message, w, l);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    fonts = blue_window::loadFonts();
    HWND window = blue_window::create(L"WorkFloor", procedure, fonts);
    HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                          TIMER_ALL_ACCESS);
    if (fonts.labels == nullptr || window == nullptr || timer == nullptr) {
        return 1;
    }
    pictures[0] = makePicture(RGB(0, 128, 192));
    pictures[1] = makePicture(RGB(192, 128, 0));
    blue_window::show(window);

    // Each tick is aimed at its place on a grid of 1/42 s from the start.
    LARGE_INTEGER frequency;
    LARGE_INTEGER start;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    LONGLONG tick = 0;
    const auto arm = [&] {
        ++tick;
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        const LONGLONG due = start.QuadPart + tick * frequency.QuadPart / kTicksPerSecond;
        // Relative, in 100 ns units, at least one.
        LARGE_INTEGER wait;
        wait.QuadPart =
            -std::max<LONGLONG>(1, (due - now.QuadPart) * 10'000'000 / frequency.QuadPart);
        SetWaitableTimer(timer, &wait, 0, nullptr, nullptr, FALSE);
    };
    arm();
    for (;;) {
        const DWORD woke =
            MsgWaitForMultipleObjectsEx(1, &timer, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woke == WAIT_OBJECT_0) {
            shown = 1 - shown;
            InvalidateRect(window, &kPictureBox, FALSE);
            arm();
            continue;
        }
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                return 0;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}
