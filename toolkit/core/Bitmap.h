#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace toolkit::core {

// What a BMP file's headers say about its pixels. Front ends with no picture reader of their
// own (Windows, the web) decode the embedded pictures with it.
struct BitmapLayout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    std::size_t pixelOffset = 0;
    std::size_t stride = 0;                 // bytes from one stored row to the next
    std::span<const std::uint8_t> palette;  // 4 bytes (blue, green, red, 0) an entry
};

// The layout of an uncompressed BMP file of 1, 4, 8, 24 or 32 bits per pixel, or nothing for
// any other file, including one too short for the pixels its headers promise.
std::optional<BitmapLayout> readBitmapLayout(std::span<const std::uint8_t> file);

// The file's pixels as opaque 0xFFRRGGBB, rows from the top.
std::vector<std::uint32_t> decodeBitmap(std::span<const std::uint8_t> file,
                                        const BitmapLayout& layout);

}  // namespace toolkit::core
