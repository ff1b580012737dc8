#include "Picture.h"

#include <algorithm>

#include "Errors.h"
#include "FrontEnd.h"
#include "Keying.h"
#include "PackedFiles.h"
#include "PictureSets.h"
#include "Scaling.h"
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

const std::vector<std::uint32_t>& Picture::drawn(int set, int width, int height, bool keyed) const {
    const auto key = std::make_tuple(set, width, height, keyed);
    if (const auto it = drawn_.find(key); it != drawn_.end()) {
        return it->second;
    }
    if (drawn_.size() >= kDrawnSizesKept) {
        drawn_.clear();
    }
    // Opaque pixels are premultiplied ones too.
    Decoded source = decode(set);
    std::vector<std::uint32_t> pixels = std::move(source.pixels);
    if (keyed) {
        // Keyed out, a pixel is 0, which smooth scaling blends as nothing: no fringe of the
        // key colour at the edges.
        const core::Pixels view{pixels.data(), source.width, source.height, source.width};
        core::keyOut(view, core::keyColour(view));
    }
    if (width != source.width || height != source.height) {
        pixels = scaleSmoothly(pixels, source.width, source.height, width, height);
    }
    return drawn_.emplace(key, std::move(pixels)).first->second;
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
