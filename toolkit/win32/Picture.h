#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Bitmap.h"
#include "Peers.h"

namespace toolkit::win32 {

// An embedded BMP picture: its size from the headers at once, its pixels decoded when first
// drawn and kept, shared by every copy of the picture.
class Picture final : public PictureData {
  public:
    Picture(std::span<const std::uint8_t> file, const core::BitmapLayout& layout)
        : file_(file), layout_(layout) {}

    int width() const override { return layout_.width; }
    int height() const override { return layout_.height; }
    // 0xFFRRGGBB, rows from the top, width() pixels a row.
    const std::vector<std::uint32_t>& pixels() const;

  private:
    std::span<const std::uint8_t> file_;
    core::BitmapLayout layout_;
    mutable std::vector<std::uint32_t> pixels_;
};

}  // namespace toolkit::win32
