#pragma once

namespace toolkit {

// A point in the window's own units: pixels of its client area at scale 1, from its top-left.
struct TPoint {
    int x = 0;
    int y = 0;
    bool operator==(const TPoint&) const = default;
};

// A size in the same units (or, where said, in device pixels).
struct TSize {
    int width = 0;
    int height = 0;
    bool operator==(const TSize&) const = default;
};

// A box in the same units: its top-left corner and its size.
struct TRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool contains(TPoint p) const {
        return p.x >= left && p.x < left + width && p.y >= top && p.y < top + height;
    }
    bool operator==(const TRect&) const = default;
};

// The mouse button of a press or release.
enum class MouseButton { Left, Right, Middle, Other };

}  // namespace toolkit
