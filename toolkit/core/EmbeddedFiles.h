#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace toolkit {

// The bytes of a file carried inside the program ("boom.wav", "MAINICON.ico"), as the front
// end carries them; empty when the program holds no file of that name. The bytes live as long
// as the program.
std::span<const std::uint8_t> embeddedFile(std::string_view name);

}  // namespace toolkit
