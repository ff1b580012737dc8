#include "Picture.h"

#include <algorithm>

#include "DrawnPixels.h"
#include "Errors.h"
#include "FrontEnd.h"
#include "PackedFiles.h"
#include "PictureSets.h"
#include "Unpack.h"

namespace toolkit::win32 {

namespace {

// Copies drawn for more sizes than this are dropped before another is made: only a change
// of scale makes new ones, and the window lets go of the old ones then.
constexpr std::size_t kDrawnSizesKept = 8;

}  // namespace

Picture::Decoded Picture::decodeLarger(int set) const {
    const auto i = static_cast<std::size_t>(set - 2);
    if (lacking_[i]) {
        return {};
    }
    const std::string file = core::pictureFileInSet(name_, set);
    const auto packed = packedFile(file);
    if (packed.empty()) {
        lacking_[i] = true;  // not drawn for this set: the 1x picture serves
        return {};
    }
    std::string why;
    std::optional<core::BitmapLayout> layout;
    auto bytes = unpack(packed, &why);
    if (bytes) {
        layout = core::readBitmapLayout(*bytes);
        if (!layout) {
            why = "it is no picture the program reads";
        }
    }
    if (!layout) {
        lacking_[i] = true;
        say("The program's picture " + file + " is damaged (" + why + "); " + name_ +
            " is shown enlarged instead.");
        return {};
    }
    return {core::decodeBitmap(*bytes, *layout), layout->width, layout->height};
}

Picture::Decoded Picture::decode(int set) const {
    if (set >= 2 && !name_.empty()) {
        if (Decoded larger = decodeLarger(std::min(set, 3)); !larger.pixels.empty()) {
            return larger;
        }
    }
    return {core::decodeBitmap(file_, layout_), layout_.width, layout_.height};
}

std::span<const std::uint32_t> Picture::prepared(int width, int height, bool keyed) const {
    const auto file = preparedFile(preparedFileName(name_, width, height, keyed));
    const auto layout = core::readBitmapLayout(file);
    if (!layout || layout->bitsPerPixel != 32 || !layout->topDown || layout->width != width ||
        layout->height != height) {
        return {};
    }
    const std::uint8_t* bytes = file.data() + layout->pixelOffset;
    // Read in place where its pixels lie as 32-bit words do (the build puts them so).
    if (reinterpret_cast<std::uintptr_t>(bytes) % alignof(std::uint32_t) != 0) {
        return {};
    }
    return {reinterpret_cast<const std::uint32_t*>(bytes),
            static_cast<std::size_t>(width) * static_cast<std::size_t>(height)};
}

std::span<const std::uint32_t> Picture::drawn(int set, int width, int height, bool keyed) const {
    const auto key = std::make_tuple(set, width, height, keyed);
    if (const auto it = drawn_.find(key); it != drawn_.end()) {
        return it->second.pixels;
    }
    if (drawn_.size() >= kDrawnSizesKept) {
        drawn_.clear();
    }
    Drawn drawn;
    drawn.pixels = set == 1 ? prepared(width, height, keyed) : std::span<const std::uint32_t>{};
    if (drawn.pixels.empty()) {
        Decoded source = decode(set);
        drawn.made = drawnPixels(std::move(source.pixels), source.width, source.height, width,
                                 height, keyed);
        drawn.pixels = drawn.made;
    }
    return drawn_.emplace(key, std::move(drawn)).first->second.pixels;
}

}  // namespace toolkit::win32

namespace toolkit::frontend {

std::shared_ptr<PictureData> openPicture(std::string_view name) {
    const auto file = embeddedFile(name);
    const auto layout = core::readBitmapLayout(file);
    if (!layout) {
        return nullptr;
    }
    return std::make_shared<win32::Picture>(std::string(name), file, *layout);
}

}  // namespace toolkit::frontend
