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
    std::vector<std::uint32_t> argb = decodeBitmap(file_);
    if (argb.empty()) {
        return 0;
    }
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
    const auto size = web::bitmapSize(file);
    if (!size) {
        return nullptr;
    }
    return std::make_shared<web::WebPicture>(file, size->width, size->height);
}

}  // namespace frontend

}  // namespace toolkit
