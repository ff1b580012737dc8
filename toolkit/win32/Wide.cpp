/*
 * Converts UTF-8 to UTF-16 in two passes, measuring and then filling.
 */
#include "Wide.h"

#include <windows.h>

namespace toolkit::win32 {

std::wstring wide(std::string_view utf8) {
    // MultiByteToWideChar fails on a size of 0.
    if (utf8.empty()) {
        return {};
    }
    const int size = static_cast<int>(utf8.size());
    // With an explicit size, no terminator is counted: two-byte "é" gives 1.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), length);
    return text;
}

}  // namespace toolkit::win32
