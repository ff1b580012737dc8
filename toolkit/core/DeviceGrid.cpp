#include "DeviceGrid.h"

#include <cmath>

namespace toolkit::core {

int DeviceGrid::edge(int unit) const {
    return static_cast<int>(std::floor(unit * scale + 0.5));
}

TRect DeviceGrid::box(const TRect& units) const {
    const int left = edge(units.left);
    const int top = edge(units.top);
    return {left, top, edge(units.left + units.width) - left, edge(units.top + units.height) - top};
}

int DeviceGrid::unitAt(int pixel) const {
    // A first guess from the scale, then the edges decide: the unit u with
    // edge(u) <= pixel < edge(u + 1). Edges grow with units, so a step or two settles it.
    int unit = static_cast<int>(std::floor(pixel / scale));
    while (edge(unit) > pixel) {
        --unit;
    }
    while (edge(unit + 1) <= pixel) {
        ++unit;
    }
    return unit;
}

TSize drawnSize(const TRect& box, TSize picture, bool stretch, const DeviceGrid& grid) {
    const TRect drawn =
        grid.box(stretch ? box : TRect{box.left, box.top, picture.width, picture.height});
    return {drawn.width, drawn.height};
}

}  // namespace toolkit::core
