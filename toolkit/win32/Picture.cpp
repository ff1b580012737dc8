#include "Picture.h"

#include <algorithm>

#include "EmbeddedFiles.h"
#include "Keying.h"
#include "PictureSets.h"
#include "Scaling.h"

namespace toolkit::win32 {

namespace {

std::unique_ptr<Picture> open(const std::string& name) {
    const auto file = embeddedFile(name);
    const auto layout = core::readBitmapLayout(file);
    if (!layout) {
        return nullptr;
    }
    return std::make_unique<Picture>(name, file, *layout);
}

// Copies drawn for more sizes than this are dropped before another is made: only a change
// of scale makes new ones.
constexpr std::size_t kDrawnSizesKept = 8;

}  // namespace

const std::vector<std::uint32_t>& Picture::pixels() const {
    if (pixels_.empty()) {
        pixels_ = core::decodeBitmap(file_, layout_);
    }
    return pixels_;
}

const Picture& Picture::inSet(int set) const {
    if (set <= 1 || name_.empty()) {
        return *this;
    }
    const auto i = static_cast<std::size_t>(std::min(set, 3) - 2);
    if (!setsLookedFor_[i]) {
        setsLookedFor_[i] = true;
        sets_[i] = open(core::pictureFileInSet(name_, std::min(set, 3)));
    }
    return sets_[i] ? *sets_[i] : *this;
}

const std::vector<std::uint32_t>& Picture::drawn(int set, int width, int height, bool keyed) const {
    const Picture& source = inSet(set);
    if (!keyed && width == source.width() && height == source.height()) {
        return source.pixels();  // opaque pixels are premultiplied ones too
    }
    const auto key = std::make_tuple(set, width, height, keyed);
    if (const auto it = drawn_.find(key); it != drawn_.end()) {
        return it->second;
    }
    if (drawn_.size() >= kDrawnSizesKept) {
        drawn_.clear();
    }
    std::vector<std::uint32_t> pixels = source.pixels();
    if (keyed) {
        // Keyed out, a pixel is 0, which smooth scaling blends as nothing: no fringe of the
        // key colour at the edges.
        const core::Pixels view{pixels.data(), source.width(), source.height(), source.width()};
        core::keyOut(view, core::keyColour(view));
    }
    if (width != source.width() || height != source.height()) {
        pixels = scaleSmoothly(pixels, source.width(), source.height(), width, height);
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
