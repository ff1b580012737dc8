// window-command minimise|restore|frame: does to the game's window what Windows does when its
// title bar's button or its task bar button is clicked (WM_SYSCOMMAND with SC_MINIMIZE, or
// SC_RESTORE with the window brought to the foreground), exiting 0 once the window has handled
// it and is minimised, or no longer; or prints the window's rectangle, its client area's and
// the work area's as Windows has them, in screen pixels: "window L T R B client L T R B work
// L T R B".
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

int fail(const char* what) {
    std::fprintf(stderr, "window-command: %s (error %lu)\n", what, GetLastError());
    return 1;
}

int printFrame(HWND window) {
    RECT outer;
    RECT client;
    POINT origin{0, 0};
    RECT work;
    if (!GetWindowRect(window, &outer) || !GetClientRect(window, &client) ||
        !ClientToScreen(window, &origin) || !SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) {
        return fail("cannot read the window's rectangles");
    }
    std::printf("window %ld %ld %ld %ld client %ld %ld %ld %ld work %ld %ld %ld %ld\n", outer.left,
                outer.top, outer.right, outer.bottom, origin.x, origin.y, origin.x + client.right,
                origin.y + client.bottom, work.left, work.top, work.right, work.bottom);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const char* command = argc == 2 ? argv[1] : "";
    const bool minimise = std::strcmp(command, "minimise") == 0;
    const bool restore = std::strcmp(command, "restore") == 0;
    const bool frame = std::strcmp(command, "frame") == 0;
    if (!minimise && !restore && !frame) {
        std::fprintf(stderr, "usage: window-command minimise|restore|frame\n");
        return 2;
    }
    HWND window = FindWindowW(L"KillerKivotrinForm", nullptr);
    if (window == nullptr) {
        return fail("the game's window is not there");
    }
    if (frame) {
        return printFrame(window);
    }
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(window, WM_SYSCOMMAND, minimise ? SC_MINIMIZE : SC_RESTORE, 0,
                            SMTO_ABORTIFHUNG, 10000, &result) == 0) {
        return fail("the window did not handle it");
    }
    if (restore) {
        SetForegroundWindow(window);
    }
    if ((IsIconic(window) != 0) != minimise) {
        std::fprintf(stderr, "window-command: the window is %s\n",
                     minimise ? "not minimised" : "still minimised");
        return 1;
    }
    return 0;
}
