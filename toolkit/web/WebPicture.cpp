#include "WebPicture.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "Bitmap.h"
#include "EmbeddedData.h"
#include "FrontEnd.h"
#include "Keying.h"
#include "LargerSets.h"
#include "PictureSets.h"

namespace toolkit {

namespace web {

namespace {

// 0xAARRGGBB to the bytes R, G, B, A of a little-endian word.
std::uint32_t toPageOrder(std::uint32_t p) {
    return (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
}

struct DrawnAheadFile {
    std::span<const std::uint8_t> file;
    Stored stored = Stored::DrawnAhead;
};

// The picture drawn ahead for its box, which the build names after the picture's stem, the
// box's size and whether it is keyed: Zorp1.bmp drawn for 201 x 233 and keyed is
// "Zorp1-201x233-keyed.bmp".
std::optional<DrawnAheadFile> drawnAheadFile(std::string_view name) {
    const std::string prefix = std::string(name.substr(0, name.rfind('.'))) + '-';
    for (std::size_t i = 0; i < core::kEmbeddedFileCount; ++i) {
        const core::EmbeddedData& entry = core::kEmbeddedFiles[i];
        const std::string_view file = entry.name;
        if (file.starts_with(prefix) && file.ends_with(".bmp")) {
            return DrawnAheadFile{
                {reinterpret_cast<const std::uint8_t*>(entry.bytes), entry.size},
                file.ends_with("-keyed.bmp") ? Stored::DrawnAheadKeyed : Stored::DrawnAhead};
        }
    }
    return std::nullopt;
}

}  // namespace

PagePixels WebPicture::pixels(bool keyed, int set) const {
    std::span<const std::uint8_t> file = set > 1
                                             ? fileOfSet(core::pictureFileInSet(name_, set), set)
                                             : std::span<const std::uint8_t>();
    auto layout = core::readBitmapLayout(file);
    if (!layout) {  // not arrived (or not drawn for the set): the 1x picture stands in
        if (stored_ != Stored::AsDrawn) {
            return drawnAhead(keyed);
        }
        file = file_;
        layout = core::readBitmapLayout(file);
    }
    if (!layout) {
        return {};
    }
    PagePixels out{core::decodeBitmap(file, *layout), layout->width, layout->height};
    if (keyed) {
        // Keyed at the set's own size, before the page scales it: the key colour's pixels
        // become transparent black, which smooth scaling blends away without a fringe.
        const core::Pixels pixels{out.rgba.data(), out.width, out.height, out.width};
        core::keyOut(pixels, core::keyColour(pixels));
    }
    for (std::uint32_t& p : out.rgba) {
        p = toPageOrder(p);
    }
    return out;
}

// Its premultiplied pixels with straight alpha, which the page's canvas takes.
PagePixels WebPicture::drawnAhead(bool keyed) const {
    const auto layout = core::readBitmapLayout(file_);
    if (!layout || layout->bitsPerPixel != 32 || !layout->topDown) {
        return {};
    }
    PagePixels out{std::vector<std::uint32_t>(static_cast<std::size_t>(layout->width) *
                                              static_cast<std::size_t>(layout->height)),
                   layout->width, layout->height};
    std::memcpy(out.rgba.data(), file_.data() + layout->pixelOffset, out.rgba.size() * 4);
    if (keyed && stored_ != Stored::DrawnAheadKeyed) {
        const core::Pixels pixels{out.rgba.data(), out.width, out.height, out.width};
        core::keyOut(pixels, core::keyColour(pixels));
    }
    for (std::uint32_t& p : out.rgba) {
        const std::uint32_t a = p >> 24;
        if (a != 0 && a != 255) {
            const auto straight = [a](std::uint32_t c) {
                return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
            };
            p = (a << 24) | (straight((p >> 16) & 0xffu) << 16) |
                (straight((p >> 8) & 0xffu) << 8) | straight(p & 0xffu);
        }
        p = toPageOrder(p);
    }
    return out;
}

}  // namespace web

namespace frontend {

std::shared_ptr<PictureData> openPicture(std::string_view name) {
    std::span<const std::uint8_t> file = frontend::embeddedFile(name);
    web::Stored stored = web::Stored::AsDrawn;
    if (file.empty()) {
        if (const auto drawn = web::drawnAheadFile(name)) {
            file = drawn->file;
            stored = drawn->stored;
        }
    }
    const auto layout = core::readBitmapLayout(file);
    if (!layout) {
        return nullptr;
    }
    return std::make_shared<web::WebPicture>(std::string(name), file, layout->width, layout->height,
                                             stored);
}

}  // namespace frontend

}  // namespace toolkit
