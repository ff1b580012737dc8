#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace toolkit::web {

// An uncompressed Windows bitmap's size, read from its headers.
struct BitmapSize {
    int width = 0;
    int height = 0;
};

// The size of an uncompressed BMP of 8 bits per pixel with a colour table, or of 24 or 32
// bits, whose pixels the file holds in full; nothing for anything else.
std::optional<BitmapSize> bitmapSize(std::span<const std::uint8_t> file);

// Its pixels as 0xAARRGGBB (opaque), rows from the top; empty when bitmapSize gives nothing.
std::vector<std::uint32_t> decodeBitmap(std::span<const std::uint8_t> file);

}  // namespace toolkit::web
