// A winmm.dll to plant beside the game, as one that came with a download would lie there:
// loaded, it leaves a file beside itself (winmm.dll.loaded), and it has the functions the game
// once imported from the system's library, so that a program importing them would start with
// it. A game that loads the library from the system folder alone never loads this one.
#include <windows.h>

#include <string>

namespace {

void leaveMark(HMODULE self) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return;
    }
    std::wstring mark(path, length);
    mark.resize(mark.rfind(L'\\') + 1);
    mark += L"winmm.dll.loaded";
    HANDLE file = CreateFileW(mark.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
    }
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID /*reserved*/) {
    if (reason == DLL_PROCESS_ATTACH) {
        leaveMark(self);
    }
    return TRUE;
}

// Plays nothing: a program that loaded this library is silent.
__declspec(dllexport) BOOL WINAPI
    PlaySoundW(LPCWSTR /*sound*/, HMODULE /*module*/, DWORD /*flags*/) {
    return TRUE;
}

__declspec(dllexport) UINT WINAPI waveOutGetNumDevs() {
    return 1;
}

__declspec(dllexport) UINT WINAPI timeBeginPeriod(UINT /*period*/) {
    return 0;
}

__declspec(dllexport) UINT WINAPI timeEndPeriod(UINT /*period*/) {
    return 0;
}
}
