#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit::win32 {

// A picture's decoded pixels (opaque 0xFFRRGGBB, rows from the top) as a box of newWidth x
// newHeight device pixels shows them, premultiplied: keyed out by the bottom-left colour first
// if keyed, then scaled smoothly where the sizes differ. What the window draws, and what the
// build draws ahead for the boxes of a 96 DPI screen.
std::vector<std::uint32_t> drawnPixels(std::vector<std::uint32_t> decoded, int width, int height,
                                       int newWidth, int newHeight, bool keyed);

// The name of a picture drawn ahead by the build for a box of that size ("Zorp1.bmp", 201 x
// 233, keyed: "Zorp1-201x233-keyed.bmp"): a 32-bit BMP, rows from the top, of drawnPixels.
std::string preparedFileName(std::string_view picture, int width, int height, bool keyed);

}  // namespace toolkit::win32
