#pragma once

#include <string>
#include <string_view>

namespace toolkit::win32 {

// The UTF-16 form of a UTF-8 text, for the Unicode calls of the Windows API.
std::wstring wide(std::string_view utf8);

}  // namespace toolkit::win32
