#pragma once

#include <string_view>

namespace toolkit::win32 {

// A one-line message for whoever started the program from a console; a GUI program started
// from the desktop has nowhere to show it, and goes on.
void say(std::string_view line);

// The program cannot start: says why in a message box (and on the console) and ends it.
[[noreturn]] void failToStart(std::string_view line);

}  // namespace toolkit::win32
