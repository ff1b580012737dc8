#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "Bitmap.h"
#include "FrontEnd.h"

namespace toolkit::win32 {

// A BMP picture the program carries, shared by every copy of the picture: its size from the
// build's list (carriedPictureSize), its file read only when it is drawn. Its 1x file is
// embedded as it is, or packed where the program rarely draws it (the figure, drawn ahead for
// a 96 DPI screen); the same picture drawn for larger screens (the sets for scale 2 and 3) is
// carried packed, found by its name and unpacked only when a screen of that scale shows it.
class Picture final : public PictureData {
  public:
    // The picture of that name and 1x file, or nothing where the program carries none. Its
    // size from the build's list; for a picture it does not list, from the file's headers.
    static std::shared_ptr<Picture> open(std::string_view name);

    int width() const override { return width_; }
    int height() const override { return height_; }

    // The 1x file as it is (unpacked where it is carried packed) and its layout, read when
    // first asked for: drawn so where no scaling or keying is due, it needs no decoded copy.
    // Nothing where it is no picture the program reads (said once).
    struct Source {
        std::span<const std::uint8_t> file;
        core::BitmapLayout layout;
    };
    const Source* source() const;

    // The set's pixels (1, 2 or 3; the 1x set's where the program carries no other) for a box
    // of width x height device pixels, premultiplied 0xAARRGGBB, rows from the top: keyed out
    // by the bottom-left colour first if keyed, then scaled smoothly where the sizes differ
    // (drawnPixels). From the 1x set, those the build drew ahead are read where the program
    // carries them; the rest are made once and kept, and nothing else of the picture is: the
    // set's decoded pixels stay only where they are what is drawn.
    std::span<const std::uint32_t> drawn(int set, int width, int height, bool keyed) const;

    // Lets go of every form drawn so far: the screen's scale changed, and new sizes follow.
    void forgetDrawn() const { drawn_.clear(); }

  private:
    struct Decoded {
        std::vector<std::uint32_t> pixels;  // opaque 0xFFRRGGBB
        int width = 0;
        int height = 0;
    };
    // The set's picture decoded afresh; the 1x set's where the program carries no other or
    // its packed data is damaged (said once).
    Decoded decode(int set) const;
    Decoded decodeLarger(int set) const;
    // The pixels the build drew ahead of the 1x set for that box, in the program's own
    // bytes; empty where it carries none.
    std::span<const std::uint32_t> prepared(int width, int height, bool keyed) const;

    struct Drawn {
        std::vector<std::uint32_t> made;        // the pixels made here, if any
        std::span<const std::uint32_t> pixels;  // made or prepared
    };

    Picture(std::string name, std::span<const std::uint8_t> carried, bool packed)
        : name_(std::move(name)), carried_(carried), packed_(packed) {}

    std::string name_;
    std::span<const std::uint8_t> carried_;  // the 1x file as the program carries it
    bool packed_ = false;
    int width_ = 0;
    int height_ = 0;
    mutable bool sourceRead_ = false;
    mutable std::vector<std::uint8_t> unpacked_;
    mutable std::optional<Source> source_;
    mutable std::array<bool, 2> lacking_{};  // for 2 and 3: not carried, or damaged
    // By set, size and keying.
    mutable std::map<std::tuple<int, int, int, bool>, Drawn> drawn_;
};

}  // namespace toolkit::win32
