#include "PictureSets.h"

#include <cmath>

namespace toolkit::core {

namespace {

// A ratio computed in floating point (a screen's DPI over 96, say) may land a hair above a
// whole number; that is the whole number's set, not the next one up.
constexpr double kSlack = 1e-6;

}  // namespace

int pictureSetFor(double scale) {
    if (!(scale > 1.0 + kSlack)) {  // also a ratio that is no number
        return 1;
    }
    if (scale > 2.0 + kSlack) {
        return 3;
    }
    return 2;
}

std::string pictureFileInSet(std::string_view name, int set) {
    if (set <= 1) {
        return std::string(name);
    }
    const std::string suffix = '@' + std::to_string(set) + 'x';
    const std::size_t slash = name.find_last_of('/');
    const std::size_t dot = name.find_last_of('.');
    const bool hasExtension =
        dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
    const std::size_t at = hasExtension ? dot : name.size();
    return std::string(name.substr(0, at)) + suffix + std::string(name.substr(at));
}

}  // namespace toolkit::core
