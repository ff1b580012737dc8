#pragma once

#include "Geometry.h"

namespace toolkit::core {

// The window's units (pixels of the client area at scale 1) on a screen's device pixels at a
// scale. Every edge goes to the nearest device pixel edge on its own (halves up), so that
// neighbouring boxes share their edges at any scale and a box's device size depends on where
// it lies.
struct DeviceGrid {
    double scale = 1.0;

    int edge(int unit) const;
    // A box in device pixels, from its edges.
    TRect box(const TRect& units) const;
    // The unit whose span of device pixels holds the pixel: the inverse of edge().
    int unitAt(int pixel) const;
};

// The size in device pixels at which an image draws its picture: a stretched picture fills its
// box, any other one covers its own size from the box's top-left corner; both with their edges
// on the grid.
TSize drawnSize(const TRect& box, TSize picture, bool stretch, const DeviceGrid& grid);

}  // namespace toolkit::core
