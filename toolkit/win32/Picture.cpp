/*
 * Finds the pictures carried in the program and turns them into pixels for a box of a given size.
 * Opening one settles its size, from the build's list or else from the file's headers. Drawing
 * looks first among the forms already kept, then, for set 1, among those prepared by the build,
 * and only then decodes a file and fits it to the box. The const methods fill mutable caches
 * without a lock, so a picture is to be used by one thread at a time.
 */
#include "Picture.h"

#include <algorithm>

#include "DrawnPixels.h"
#include "Errors.h"
#include "FrontEnd.h"
#include "PackedFiles.h"
#include "PictureSets.h"
#include "PictureSizes.h"
#include "Unpack.h"

namespace toolkit::win32 {

namespace {

// Copies drawn for more sizes than this are dropped before another is made: only a change
// of scale makes new ones, and the window lets go of the old ones then.
constexpr std::size_t kDrawnSizesKept = 8;

}  // namespace

std::shared_ptr<Picture> Picture::open(std::string_view name) {
    auto file = frontend::embeddedFile(name);
    const bool packed = file.empty();
    if (packed) {
        file = packedFile(name);
    }
    if (file.empty()) {
        return nullptr;
    }
    std::shared_ptr<Picture> picture(new Picture(std::string(name), file, packed));
    // A listed size opens the picture without reading its file, so damage in it comes to light
    // only when source() is first called.
    if (const auto size = carriedPictureSize(name)) {
        picture->width_ = size->width;
        picture->height_ = size->height;
        return picture;
    }
    const Source* source = picture->source();
    if (source == nullptr) {
        return nullptr;
    }
    picture->width_ = source->layout.width;
    picture->height_ = source->layout.height;
    return picture;
}

const Picture::Source* Picture::source() const {
    // Set before the attempt, so a damaged file is unpacked and reported once; later calls go
    // straight to returning nullptr.
    if (!sourceRead_) {
        sourceRead_ = true;
        std::string why = "it is no picture the program reads";
        std::span<const std::uint8_t> file = carried_;
        if (packed_) {
            if (auto bytes = unpack(carried_, &why)) {
                // source_ will hold a span into this buffer, so unpacked_ must stay unchanged from
                // here on.
                unpacked_ = std::move(*bytes);
            }
            file = unpacked_;
        }
        if (const auto layout = core::readBitmapLayout(file)) {
            source_ = Source{file, *layout};
        } else {
            say("The program's picture " + name_ + " is damaged (" + why + "); it is not shown.");
        }
    }
    return source_ ? &*source_ : nullptr;
}

Picture::Decoded Picture::decodeLarger(int set) const {
    // Set 2 takes slot 0 of lacking_ and set 3 slot 1; other sets would fall outside the array,
    // which decode() prevents.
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
    // Sets above 3 use the pictures of set 3: set 4 gives min(4, 3) = 3. Empty pixels from
    // decodeLarger() lead on to the 1x file.
    if (set >= 2 && !name_.empty()) {
        if (Decoded larger = decodeLarger(std::min(set, 3)); !larger.pixels.empty()) {
            return larger;
        }
    }
    const Source* source = this->source();
    if (source == nullptr) {
        return {};
    }
    return {core::decodeBitmap(source->file, source->layout), source->layout.width,
            source->layout.height};
}

std::span<const std::uint32_t> Picture::prepared(int width, int height, bool keyed) const {
    const auto file = preparedFile(preparedFileName(name_, width, height, keyed));
    const auto layout = core::readBitmapLayout(file);
    // The caller gets width x height words read straight from the file, so its size, depth and row
    // order must match exactly; nothing is converted here.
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
    // A ninth form empties the whole map first, so a span returned earlier for pixels made here
    // ends with them: use it before asking for another form.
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
    // Moving a vector hands over its buffer, so the span set above still points at the pixels once
    // both are in the map.
    return drawn_.emplace(key, std::move(drawn)).first->second.pixels;
}

}  // namespace toolkit::win32

namespace toolkit::frontend {

std::shared_ptr<PictureData> openPicture(std::string_view name) {
    return win32::Picture::open(name);
}

}  // namespace toolkit::frontend
