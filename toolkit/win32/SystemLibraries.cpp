#include "SystemLibraries.h"

#include <string>

namespace toolkit::win32 {

namespace {

// Both calls come with Windows 8, and with an update of Windows 7: looked up at run time, so
// that the program also starts without them.
using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);

FARPROC kernel32(const char* name) {
    return GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name);
}

}  // namespace

void searchTheSystemFolderOnly() {
    if (const auto set = reinterpret_cast<SetDefaultDllDirectoriesFunction>(
            reinterpret_cast<void*>(kernel32("SetDefaultDllDirectories")))) {
        set(LOAD_LIBRARY_SEARCH_SYSTEM32);
    }
}

HMODULE systemLibrary(const wchar_t* name) {
    // Where LoadLibraryExW knows the flag (it came with SetDefaultDllDirectories), the
    // library and the libraries it imports come from the system folder; elsewhere it is
    // loaded by its full path there.
    if (kernel32("SetDefaultDllDirectories") != nullptr) {
        return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    }
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return nullptr;
    }
    const std::wstring path = std::wstring(folder, length) + L"\\" + name;
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace toolkit::win32
