#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <vector>

#include "Geometry.h"

namespace toolkit::win32 {

// The frame the part of the window being drawn is drawn into before it goes to the screen in
// one copy, so that no half-drawn state ever shows: 32-bit pixels 0x??RRGGBB, rows from the
// top, that the program writes itself and that GDI draws text into, at the window's client
// coordinates. It covers the part being drawn, not the window: a large buffer (the first
// frame) is let go of when smaller parts follow, as most of play redraws a box or two.
class BackBuffer {
  public:
    BackBuffer() = default;
    ~BackBuffer();
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    // Makes the buffer cover this part of the client area (keeping nothing of what it held).
    bool fit(const RECT& part);
    // Draws at client coordinates, the part's among them.
    HDC dc() const { return dc_; }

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
    // The pixel at client coordinates inside the buffer.
    std::uint32_t* at(int x, int y) const { return bits_ + (y - top_) * width_ + (x - left_); }

    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    std::uint32_t* bits_ = nullptr;
    int left_ = 0;  // the client coordinates of its top-left pixel
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace toolkit::win32
