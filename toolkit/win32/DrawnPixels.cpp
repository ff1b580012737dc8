#include "DrawnPixels.h"

#include "Keying.h"
#include "Scaling.h"

namespace toolkit::win32 {

std::vector<std::uint32_t> drawnPixels(std::vector<std::uint32_t> decoded, int width, int height,
                                       int newWidth, int newHeight, bool keyed) {
    // Opaque pixels are premultiplied ones too.
    if (keyed) {
        // Keyed out, a pixel is 0, which smooth scaling blends as nothing: no fringe of the
        // key colour at the edges.
        const core::Pixels view{decoded.data(), width, height, width};
        core::keyOut(view, core::keyColour(view));
    }
    if (newWidth != width || newHeight != height) {
        return scaleSmoothly(decoded, width, height, newWidth, newHeight);
    }
    return decoded;
}

std::string preparedFileName(std::string_view picture, int width, int height, bool keyed) {
    const std::string_view stem = picture.substr(0, picture.rfind('.'));
    return std::string(stem) + "-" + std::to_string(width) + "x" + std::to_string(height) +
           (keyed ? "-keyed" : "") + ".bmp";
}

}  // namespace toolkit::win32
