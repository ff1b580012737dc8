#include "Picture.h"

#include "EmbeddedFiles.h"

namespace toolkit::win32 {

const std::vector<std::uint32_t>& Picture::pixels() const {
    if (pixels_.empty()) {
        pixels_ = core::decodeBitmap(file_, layout_);
    }
    return pixels_;
}

}  // namespace toolkit::win32

namespace toolkit::frontend {

std::shared_ptr<PictureData> openPicture(std::string_view name) {
    const auto file = embeddedFile(name);
    const auto layout = core::readBitmapLayout(file);
    if (!layout) {
        return nullptr;
    }
    return std::make_shared<win32::Picture>(file, *layout);
}

}  // namespace toolkit::frontend
