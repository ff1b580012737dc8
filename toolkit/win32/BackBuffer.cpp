/*
 * Keeps one 32-bit bitmap that is both plain memory for the pixel loops and the target of GDI
 * calls through its device context. A frame starts with fit, which sizes the bitmap and sets its
 * origin. The drawing methods then take client coordinates and have visiblePart cut their box to
 * the clip and the buffer. Those that write memory directly flush GDI first, so earlier GDI
 * drawing stays below.
 */
#include "BackBuffer.h"

#include <algorithm>

namespace toolkit::win32 {

BackBuffer::~BackBuffer() {
    // A bitmap cannot be deleted while it is selected, so the context's first one goes back in
    // before.
    if (dc_ != nullptr) {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
}

namespace {

// A buffer this small is kept for any smaller part; a larger one only for parts of at least
// half its size.
constexpr long long kAlwaysKeptBytes = 256 * 1024;

}  // namespace

bool BackBuffer::fit(const RECT& part) {
    const int width = std::max<int>(part.right - part.left, 1);
    const int height = std::max<int>(part.bottom - part.top, 1);
    const long long held = 4LL * width_ * height_;
    // A held 800 x 600 buffer takes 1,920,000 bytes: a 600 x 400 part, at 960,000, is exactly half
    // and keeps it, while a 400 x 300 part has a smaller one made.
    const bool keep = bits_ != nullptr && width <= width_ && height <= height_ &&
                      (held <= kAlwaysKeptBytes || 2LL * 4 * width * height >= held);
    if (!keep) {
        if (dc_ == nullptr) {
            dc_ = CreateCompatibleDC(nullptr);
            if (dc_ == nullptr) {
                return false;
            }
        }
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // rows from the top
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP made = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // Nothing is replaced yet, so a failure leaves the old bitmap, its size and its origin as
        // they were.
        if (made == nullptr) {
            return false;
        }
        HGDIOBJ old = SelectObject(dc_, made);
        // The first bitmap pushes out the context's own, which is kept for the destructor; a later
        // one pushes out its predecessor, now free to be deleted.
        if (bitmap_ != nullptr) {
            DeleteObject(bitmap_);
        } else {
            previous_ = old;
        }
        bitmap_ = made;
        bits_ = static_cast<std::uint32_t*>(bits);
        width_ = width;
        height_ = height;
    }
    left_ = part.left;
    top_ = part.top;
    // With the part at (300, 200), GDI drawing at client (310, 205) lands on pixel (10, 5), as
    // at() computes it for the direct writes.
    SetViewportOrgEx(dc_, -left_, -top_, nullptr);
    return true;
}

bool BackBuffer::visiblePart(int left, int top, int width, int height, const RECT& clip,
                             RECT& part) const {
    part.left = std::max({left, static_cast<int>(clip.left), left_});
    part.top = std::max({top, static_cast<int>(clip.top), top_});
    part.right = std::min({left + width, static_cast<int>(clip.right), left_ + width_});
    part.bottom = std::min({top + height, static_cast<int>(clip.bottom), top_ + height_});
    // Right and bottom are exclusive, so boxes that merely touch share nothing.
    return bits_ != nullptr && part.left < part.right && part.top < part.bottom;
}

void BackBuffer::fill(const RECT& box, const RECT& clip, std::uint32_t argb) {
    RECT part;
    if (!visiblePart(box.left, box.top, box.right - box.left, box.bottom - box.top, clip, part)) {
        return;
    }
    GdiFlush();  // text that GDI has yet to draw goes below
    for (int y = part.top; y < part.bottom; ++y) {
        std::fill(at(part.left, y), at(part.right, y), argb);
    }
}

void BackBuffer::copy(const std::uint32_t* pixels, int width, int height, int left, int top,
                      const RECT& clip) {
    RECT part;
    if (!visiblePart(left, top, width, height, clip, part)) {
        return;
    }
    GdiFlush();
    for (int y = part.top; y < part.bottom; ++y) {
        // A picture at left 10 whose visible part starts at 25 is read from its column 15; its
        // rows follow each other without padding.
        const std::uint32_t* from = pixels + (y - top) * width + (part.left - left);
        std::copy(from, from + (part.right - part.left), at(part.left, y));
    }
}

void BackBuffer::drawBitmapFile(std::span<const std::uint8_t> file, std::size_t pixelOffset,
                                int width, int height, int left, int top, const RECT& clip) {
    RECT part;
    if (!visiblePart(left, top, width, height, clip, part)) {
        return;
    }
    constexpr std::size_t kFileHeader = 14;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(file.data() + kFileHeader);
    const int saved = SaveDC(dc_);
    // GDI is given the whole picture and the clip region does the cutting; RestoreDC then lifts
    // it, or later drawing would be cut too.
    IntersectClipRect(dc_, part.left, part.top, part.right, part.bottom);
    SetDIBitsToDevice(dc_, left, top, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0,
                      0, static_cast<UINT>(height), file.data() + pixelOffset, info,
                      DIB_RGB_COLORS);
    RestoreDC(dc_, saved);
}

void BackBuffer::blend(const std::uint32_t* pixels, int width, int height, int left, int top,
                       const RECT& clip) {
    RECT part;
    if (!visiblePart(left, top, width, height, clip, part)) {
        return;
    }
    GdiFlush();
    for (int y = part.top; y < part.bottom; ++y) {
        const std::uint32_t* from = pixels + (y - top) * width + (part.left - left);
        std::uint32_t* to = at(part.left, y);
        for (int x = 0; x < part.right - part.left; ++x) {
            const std::uint32_t s = from[x];
            const std::uint32_t alpha = s >> 24;
            if (alpha == 0xff) {
                to[x] = s;
            } else if (alpha != 0) {
                const std::uint32_t d = to[x];
                std::uint32_t out = 0xff000000u;
                for (int c = 0; c < 24; c += 8) {
                    const std::uint32_t sc = (s >> c) & 0xffu;
                    const std::uint32_t dc = (d >> c) & 0xffu;
                    // The source is already multiplied by its alpha, so only the pixel below is
                    // scaled, rounded to nearest: 100 at alpha 128 over 200 gives 100 + (200 * 127
                    // + 127) / 255 = 200. The limit of 255 keeps a sum from carrying into the next
                    // channel.
                    out |= std::min<std::uint32_t>(255, sc + (dc * (255 - alpha) + 127) / 255) << c;
                }
                to[x] = out;
            }
        }
    }
}

}  // namespace toolkit::win32
