#include "WebPicture.h"

#include <vector>

#include "Bitmap.h"
#include "EmbeddedFiles.h"
#include "Keying.h"
#include "Page.h"

namespace toolkit {

namespace web {

WebPicture::~WebPicture() {
    kivo_picture_free(plain_);
    kivo_picture_free(keyed_);
}

int WebPicture::onPage(bool keyed) const {
    int& made = keyed ? keyed_ : plain_;
    if (made != 0) {
        return made;
    }
    const auto layout = core::readBitmapLayout(file_);
    if (!layout) {
        return 0;
    }
    std::vector<std::uint32_t> argb = core::decodeBitmap(file_, *layout);
    if (keyed) {
        // Keyed before the page scales it: the key colour's pixels become transparent black,
        // which smooth scaling blends away without a fringe of the key colour.
        const core::Pixels pixels{argb.data(), width_, height_, width_};
        core::keyOut(pixels, core::keyColour(pixels));
    }
    std::vector<std::uint8_t> rgba(argb.size() * 4);
    for (std::size_t i = 0; i < argb.size(); ++i) {
        const std::uint32_t p = argb[i];
        rgba[i * 4] = static_cast<std::uint8_t>(p >> 16);
        rgba[i * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
        rgba[i * 4 + 2] = static_cast<std::uint8_t>(p);
        rgba[i * 4 + 3] = static_cast<std::uint8_t>(p >> 24);
    }
    made = kivo_picture_new(rgba.data(), width_, height_);
    return made;
}

}  // namespace web

namespace frontend {

std::shared_ptr<PictureData> openPicture(std::string_view name) {
    const std::span<const std::uint8_t> file = embeddedFile(name);
    const auto layout = core::readBitmapLayout(file);
    if (!layout) {
        return nullptr;
    }
    return std::make_shared<web::WebPicture>(file, layout->width, layout->height);
}

}  // namespace frontend

}  // namespace toolkit
