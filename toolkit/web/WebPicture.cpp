#include "WebPicture.h"

#include "Bitmap.h"
#include "FrontEnd.h"
#include "Keying.h"
#include "LargerSets.h"
#include "PictureSets.h"

namespace toolkit {

namespace web {

PagePixels WebPicture::pixels(bool keyed, int set) const {
    std::span<const std::uint8_t> file = set > 1
                                             ? fileOfSet(core::pictureFileInSet(name_, set), set)
                                             : std::span<const std::uint8_t>();
    auto layout = core::readBitmapLayout(file);
    if (!layout) {  // not arrived (or not drawn for the set): the 1x picture stands in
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
    // 0xAARRGGBB to the bytes R, G, B, A of a little-endian word, in place.
    for (std::uint32_t& p : out.rgba) {
        p = (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
    }
    return out;
}

}  // namespace web

namespace frontend {

std::shared_ptr<PictureData> openPicture(std::string_view name) {
    const std::span<const std::uint8_t> file = frontend::embeddedFile(name);
    const auto layout = core::readBitmapLayout(file);
    if (!layout) {
        return nullptr;
    }
    return std::make_shared<web::WebPicture>(std::string(name), file, layout->width,
                                             layout->height);
}

}  // namespace frontend

}  // namespace toolkit
