#pragma once

#include <cstddef>
#include <cstdint>

namespace toolkit::core {

// A picture as 32-bit pixels 0xAARRGGBB, rows from the top, stride pixels from one row's
// start to the next.
struct Pixels {
    std::uint32_t* data;
    int width;
    int height;
    std::ptrdiff_t stride;
};

// The colour a transparent picture leaves undrawn: its bottom-left pixel's, made opaque.
// 0 for an empty picture.
std::uint32_t keyColour(const Pixels& picture);

// Makes every pixel of the key colour (alpha ignored) fully transparent: 0, in plain and in
// premultiplied form alike.
void keyOut(const Pixels& picture, std::uint32_t key);

}  // namespace toolkit::core
