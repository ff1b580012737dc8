#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <vector>

#include "Geometry.h"

namespace toolkit::win32 {

// The frame the window is drawn into before it goes to the screen in one copy, so that no
// half-drawn state ever shows: 32-bit pixels 0x??RRGGBB, rows from the top, that the program
// writes itself and that GDI draws text into.
class BackBuffer {
  public:
    BackBuffer() = default;
    ~BackBuffer();
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    // Makes the buffer at least this size (keeping nothing of what it held).
    bool fit(int width, int height);
    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Fills the part of a box inside clip with an opaque colour.
    void fill(const RECT& box, const RECT& clip, std::uint32_t argb);
    // Copies opaque pixels to (left, top), limited to clip.
    void copy(const std::uint32_t* pixels, int width, int height, int left, int top,
              const RECT& clip);
    // Draws premultiplied pixels over what is there (source over), limited to clip.
    void blend(const std::uint32_t* pixels, int width, int height, int left, int top,
               const RECT& clip);
    // Draws a BMP file's pixels as they are, through GDI straight from the file's bytes, to
    // (left, top), limited to clip: the file's headers from its 15th byte, its pixels at
    // pixelOffset.
    void drawBitmapFile(std::span<const std::uint8_t> file, std::size_t pixelOffset, int width,
                        int height, int left, int top, const RECT& clip);

  private:
    // The part of a box at (left, top) of a size inside clip and the buffer; false if none.
    bool visiblePart(int left, int top, int width, int height, const RECT& clip, RECT& part) const;

    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    std::uint32_t* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace toolkit::win32
