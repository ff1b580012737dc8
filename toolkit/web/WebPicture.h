#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "FrontEnd.h"

namespace toolkit::web {

// An embedded bitmap, with its sets for scaled screens once the page has them. Its pixels go
// to the page when first drawn, as they are and, for transparent images, with the key colour
// taken out; the page keeps them while that set is the one drawn.
class WebPicture final : public PictureData {
  public:
    WebPicture(std::string name, std::span<const std::uint8_t> file, int width, int height)
        : name_(std::move(name)), file_(file), width_(width), height_(height) {}
    ~WebPicture() override;
    WebPicture(const WebPicture&) = delete;
    WebPicture& operator=(const WebPicture&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }

    // The page's picture of the set, made on first use, or of the 1x set while that one has
    // not arrived.
    int onPage(bool keyed, int set) const;

  private:
    void forget() const;

    std::string name_;
    std::span<const std::uint8_t> file_;
    int width_;
    int height_;
    mutable int set_ = 1;  // of the page's pictures below
    mutable int plain_ = 0;
    mutable int keyed_ = 0;
};

}  // namespace toolkit::web
