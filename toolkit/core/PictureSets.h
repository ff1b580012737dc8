#pragma once

#include <string>
#include <string_view>

namespace toolkit::core {

// The pictures are drawn three times: for screens at scale 1, 2 and 3. A screen scaled by s
// shows the smallest set drawn for at least s (3 for anything above 3), so that pictures are
// only ever scaled down, never up. The game itself sees only the 1x pictures and their sizes.
int pictureSetFor(double scale);

// The embedded file of a picture in a set: "Image1.bmp" in set 2 is "Image1@2x.bmp"; set 1
// is the name itself.
std::string pictureFileInSet(std::string_view name, int set);

}  // namespace toolkit::core
