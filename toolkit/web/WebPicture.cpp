#include "WebPicture.h"

#include <vector>

#include "Bitmap.h"
#include "FrontEnd.h"
#include "Keying.h"
#include "LargerSets.h"
#include "Page.h"
#include "PictureSets.h"

namespace toolkit {

namespace web {

WebPicture::~WebPicture() {
    forget();
}

void WebPicture::forget() const {
    kivo_picture_free(plain_);
    kivo_picture_free(keyed_);
    plain_ = keyed_ = 0;
}

int WebPicture::onPage(bool keyed, int set) const {
    std::span<const std::uint8_t> file = set > 1
                                             ? fileOfSet(core::pictureFileInSet(name_, set), set)
                                             : std::span<const std::uint8_t>();
    auto layout = core::readBitmapLayout(file);
    if (!layout) {  // not arrived (or not drawn for the set): the 1x picture stands in
        set = 1;
        file = file_;
        layout = core::readBitmapLayout(file);
    }
    if (set != set_) {  // only one set's pixels are kept on the page
        forget();
        set_ = set;
    }
    int& made = keyed ? keyed_ : plain_;
    if (made != 0 || !layout) {
        return made;
    }
    std::vector<std::uint32_t> argb = core::decodeBitmap(file, *layout);
    const int width = layout->width;
    const int height = layout->height;
    if (keyed) {
        // Keyed at the set's own size, before the page scales it: the key colour's pixels
        // become transparent black, which smooth scaling blends away without a fringe.
        const core::Pixels pixels{argb.data(), width, height, width};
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
    made = kivo_picture_new(rgba.data(), width, height);
    return made;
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
