// libFuzzer target: the BMP reader of the Windows and web front ends. Whatever the headers
// say, it reads no byte outside the file and refuses what it cannot decode.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "Bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    const auto layout = toolkit::core::readBitmapLayout(file);
    if (!layout) {
        return 0;
    }
    const auto pixels = toolkit::core::decodeBitmap(file, *layout);
    if (layout->width <= 0 || layout->height <= 0 ||
        pixels.size() !=
            static_cast<std::size_t>(layout->width) * static_cast<std::size_t>(layout->height)) {
        std::abort();
    }
    return 0;
}
