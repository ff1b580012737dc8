#pragma once

#include <optional>
#include <string_view>

namespace toolkit::win32 {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The size of a picture the program carries (its 1x file, embedded or packed), as the build
// read it from the file's headers; nothing for a name it does not list.
std::optional<PictureSize> carriedPictureSize(std::string_view name);

}  // namespace toolkit::win32
