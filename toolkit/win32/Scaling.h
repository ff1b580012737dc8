#pragma once

#include <cstdint>
#include <vector>

namespace toolkit::win32 {

// Scales premultiplied 0xAARRGGBB pixels (rows from the top, width a row) to a new size,
// smoothly: each target pixel averages the source area it covers when shrinking, and blends
// its nearest source pixels linearly when growing. Premultiplied, a keyed-out pixel adds
// nothing, so edges fade to transparent rather than to the key colour.
std::vector<std::uint32_t> scaleSmoothly(const std::vector<std::uint32_t>& source, int width,
                                         int height, int newWidth, int newHeight);

}  // namespace toolkit::win32
