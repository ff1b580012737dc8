#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FrontEnd.h"

namespace toolkit::web {

// A picture's pixels for the page: bytes R, G, B, A (straight alpha) in each word, rows from
// the top.
struct PagePixels {
    std::vector<std::uint32_t> rgba;
    int width = 0;
    int height = 0;
};

// How an embedded bitmap was stored: as drawn, or drawn ahead by the build for its box at
// scale 1 (keyed, smoothly scaled, premultiplied 32-bit pixels), as the figure's large poses
// are, so that the page need not carry them at their own size.
enum class Stored { AsDrawn, DrawnAhead, DrawnAheadKeyed };

// An embedded bitmap, with its sets for scaled screens once the page has them. Its pixels are
// decoded each time an image draws it and go straight into the image's canvas, so that the
// page keeps no second copy of them.
class WebPicture final : public PictureData {
  public:
    WebPicture(std::string name, std::span<const std::uint8_t> file, int width, int height,
               Stored stored)
        : name_(std::move(name)), file_(file), width_(width), height_(height), stored_(stored) {}

    int width() const override { return width_; }
    int height() const override { return height_; }

    // The set's pixels, or the 1x set's while that one has not arrived; for transparent
    // images with the key colour taken out. Empty if the file cannot be read.
    PagePixels pixels(bool keyed, int set) const;

  private:
    PagePixels drawnAhead(bool keyed) const;

    std::string name_;
    std::span<const std::uint8_t> file_;
    int width_;
    int height_;
    Stored stored_;
};

}  // namespace toolkit::web
