// send-dpi-change FROM_DPI TO_DPI: tells the game's window that its monitor's DPI changed, as
// Windows does when the window moves to a monitor of another scale or the scale is changed:
// WM_DPICHANGED with the new DPI in both words of wParam and, in lParam, a pointer to the
// suggested window rectangle (the window's own, its size scaled by TO/FROM about its top-left,
// moved back onto the work area where it would reach beyond) in the game's memory, where
// Windows puts it. Wine never sends it; its tests do with this.
// Exits 0 once the window has handled the message.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

int fail(const char* what) {
    std::fprintf(stderr, "send-dpi-change: %s (error %lu)\n", what, GetLastError());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const int from = argc == 3 ? std::atoi(argv[1]) : 0;
    const int to = argc == 3 ? std::atoi(argv[2]) : 0;
    if (from < 48 || from > 960 || to < 48 || to > 960) {
        std::fprintf(stderr, "usage: send-dpi-change FROM_DPI TO_DPI (48 to 960)\n");
        return 2;
    }
    HWND window = FindWindowW(L"KillerKivotrinForm", nullptr);
    if (window == nullptr) {
        return fail("the game's window is not there");
    }
    RECT now;
    if (!GetWindowRect(window, &now)) {
        return fail("cannot read the window's rectangle");
    }
    const int width = MulDiv(now.right - now.left, to, from);
    const int height = MulDiv(now.bottom - now.top, to, from);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const LONG left = std::max(work.left, std::min(now.left, work.right - width));
    const LONG top = std::max(work.top, std::min(now.top, work.bottom - height));
    const RECT suggested{left, top, left + width, top + height};
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    HANDLE game = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid);
    if (game == nullptr) {
        return fail("cannot open the game's process");
    }
    void* there =
        VirtualAllocEx(game, nullptr, sizeof suggested, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    int status = 0;
    if (there == nullptr ||
        !WriteProcessMemory(game, there, &suggested, sizeof suggested, nullptr)) {
        status = fail("cannot put the rectangle in the game's memory");
    } else {
        DWORD_PTR result = 0;
        if (SendMessageTimeoutW(window, WM_DPICHANGED, MAKEWPARAM(to, to),
                                reinterpret_cast<LPARAM>(there), SMTO_ABORTIFHUNG, 10000,
                                &result) == 0) {
            status = fail("the window did not handle WM_DPICHANGED");
        }
    }
    if (there != nullptr) {
        VirtualFreeEx(game, there, 0, MEM_RELEASE);
    }
    CloseHandle(game);
    return status;
}
