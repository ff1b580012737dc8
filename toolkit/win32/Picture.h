#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "Bitmap.h"
#include "Peers.h"

namespace toolkit::win32 {

// An embedded BMP picture: its size from the headers at once, its pixels decoded when first
// drawn and kept, shared by every copy of the picture. The same picture drawn for larger
// screens (the sets for scale 2 and 3) is found by its name.
class Picture final : public PictureData {
  public:
    Picture(std::string name, std::span<const std::uint8_t> file, const core::BitmapLayout& layout)
        : name_(std::move(name)), file_(file), layout_(layout) {}

    int width() const override { return layout_.width; }
    int height() const override { return layout_.height; }
    // 0xFFRRGGBB, rows from the top, width() pixels a row.
    const std::vector<std::uint32_t>& pixels() const;

    // The picture drawn for the set (1, 2 or 3); this one where the program carries none.
    const Picture& inSet(int set) const;

    // The set's pixels for a box of width x height device pixels (premultiplied): keyed out by
    // the bottom-left colour first if keyed, then scaled smoothly where the sizes differ. Made
    // once for every control that shows the picture at that size.
    const std::vector<std::uint32_t>& drawn(int set, int width, int height, bool keyed) const;

  private:
    std::string name_;
    std::span<const std::uint8_t> file_;
    core::BitmapLayout layout_;
    mutable std::vector<std::uint32_t> pixels_;
    mutable std::array<std::unique_ptr<Picture>, 2> sets_;  // for 2 and 3
    mutable std::array<bool, 2> setsLookedFor_{};
    // By set, size and keying; a change of scale brings new sizes, so it stays small.
    mutable std::map<std::tuple<int, int, int, bool>, std::vector<std::uint32_t>> drawn_;
};

}  // namespace toolkit::win32
