#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace toolkit::win32 {

// An embedded file that the program carries packed (a resource of the type PACKED, named by
// the file's name), as pack-files.py packed it; empty where the program carries none.
std::span<const std::uint8_t> packedFile(std::string_view name);

// A picture that the build drew ahead (a resource of the type PREPARED, named by
// preparedFileName); empty where the program carries none.
std::span<const std::uint8_t> preparedFile(std::string_view name);

}  // namespace toolkit::win32
