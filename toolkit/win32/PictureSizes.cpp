/*
 * Looks a picture's name up in a table fixed at compile time, by a linear scan that returns the
 * first exact, case-sensitive match.
 */
#include "PictureSizes.h"

namespace toolkit::win32 {

namespace {

struct Entry {
    std::string_view name;
    int width;
    int height;
};

constexpr Entry kSizes[] = {
#include "PictureSizes.inc"
};

}  // namespace

std::optional<PictureSize> carriedPictureSize(std::string_view name) {
    for (const Entry& entry : kSizes) {
        if (entry.name == name) {
            return PictureSize{entry.width, entry.height};
        }
    }
    return std::nullopt;
}

}  // namespace toolkit::win32
