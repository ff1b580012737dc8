#include "BackBuffer.h"

#include <algorithm>

namespace toolkit::win32 {

BackBuffer::~BackBuffer() {
    if (dc_ != nullptr) {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
}

bool BackBuffer::fit(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (bits_ != nullptr && width <= width_ && height <= height_) {
        return true;
    }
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
    if (made == nullptr) {
        return false;
    }
    HGDIOBJ old = SelectObject(dc_, made);
    if (bitmap_ != nullptr) {
        DeleteObject(bitmap_);
    } else {
        previous_ = old;
    }
    bitmap_ = made;
    bits_ = static_cast<std::uint32_t*>(bits);
    width_ = width;
    height_ = height;
    return true;
}

bool BackBuffer::visiblePart(int left, int top, int width, int height, const RECT& clip,
                             RECT& part) const {
    part.left = std::max({left, static_cast<int>(clip.left), 0});
    part.top = std::max({top, static_cast<int>(clip.top), 0});
    part.right = std::min({left + width, static_cast<int>(clip.right), width_});
    part.bottom = std::min({top + height, static_cast<int>(clip.bottom), height_});
    return bits_ != nullptr && part.left < part.right && part.top < part.bottom;
}

void BackBuffer::fill(const RECT& box, const RECT& clip, std::uint32_t argb) {
    RECT part;
    if (!visiblePart(box.left, box.top, box.right - box.left, box.bottom - box.top, clip, part)) {
        return;
    }
    GdiFlush();  // text that GDI has yet to draw goes below
    for (int y = part.top; y < part.bottom; ++y) {
        std::fill(bits_ + y * width_ + part.left, bits_ + y * width_ + part.right, argb);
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
        const std::uint32_t* from = pixels + (y - top) * width + (part.left - left);
        std::copy(from, from + (part.right - part.left), bits_ + y * width_ + part.left);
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
        std::uint32_t* to = bits_ + y * width_ + part.left;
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
                    out |= std::min<std::uint32_t>(255, sc + (dc * (255 - alpha) + 127) / 255) << c;
                }
                to[x] = out;
            }
        }
    }
}

}  // namespace toolkit::win32
