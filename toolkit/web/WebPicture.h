#pragma once

#include <cstdint>
#include <span>

#include "Peers.h"

namespace toolkit::web {

// An embedded bitmap. Its pixels go to the page when first drawn, as they are and, for
// transparent images, with the key colour taken out; the page keeps them from then on.
class WebPicture final : public PictureData {
  public:
    WebPicture(std::span<const std::uint8_t> file, int width, int height)
        : file_(file), width_(width), height_(height) {}
    ~WebPicture() override;
    WebPicture(const WebPicture&) = delete;
    WebPicture& operator=(const WebPicture&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }

    // The page's picture, made on first use.
    int onPage(bool keyed) const;

  private:
    std::span<const std::uint8_t> file_;
    int width_;
    int height_;
    mutable int plain_ = 0;
    mutable int keyed_ = 0;
};

}  // namespace toolkit::web
