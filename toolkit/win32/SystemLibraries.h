#pragma once

#include <windows.h>

namespace toolkit::win32 {

// From now on every library that the program or the system's own libraries load by name is
// looked for in the system folder alone, never beside the program or in the current folder
// (Windows 8, and 7 with its update for it; elsewhere the search stays as it was).
void searchTheSystemFolderOnly();

// A library of the system folder by its file name ("winmm.dll"), loaded from there alone;
// nullptr where it is missing. It stays loaded for the program's life.
HMODULE systemLibrary(const wchar_t* name);

}  // namespace toolkit::win32
