/*
 * Makes one colour of a picture transparent, in place: keyColour samples the bottom-left pixel and
 * keyOut clears the pixels that match.
 */
#include "Keying.h"

namespace toolkit::core {

namespace {

constexpr std::uint32_t kOpaque = 0xff000000u;

}  // namespace

std::uint32_t keyColour(const Pixels& picture) {
    if (picture.width <= 0 || picture.height <= 0) {
        return 0;
    }
    return picture.data[(picture.height - 1) * picture.stride] | kOpaque;
}

void keyOut(const Pixels& picture, std::uint32_t key) {
    key |= kOpaque;
    for (int y = 0; y < picture.height; ++y) {
        std::uint32_t* line = picture.data + y * picture.stride;
        for (int x = 0; x < picture.width; ++x) {
            // Both sides carry full alpha, so 0x00112233 matches the key 0xff112233.
            if ((line[x] | kOpaque) == key) {
                line[x] = 0;
            }
        }
    }
}

}  // namespace toolkit::core
