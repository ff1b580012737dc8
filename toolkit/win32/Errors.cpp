/*
 * Writes messages to standard error; a fatal one is also shown in a box, which must be closed
 * before the process exits with code 1.
 */
#include "Errors.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "Wide.h"

namespace toolkit::win32 {

void say(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(stderr);
}

void failToStart(std::string_view line) {
    say(line);
    MessageBoxW(nullptr, wide(line).c_str(), L"Killer Kivotrin", MB_OK | MB_ICONERROR);
    ExitProcess(1);
}

}  // namespace toolkit::win32
