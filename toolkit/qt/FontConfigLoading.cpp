#include "FontConfigLoading.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace toolkit::qt {

// Fontconfig keeps one current configuration for the process and makes it safely when two
// threads ask at once, so Qt may ask before this thread is done.
FontConfigLoading::FontConfigLoading() {
    try {
        reading_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
    }
}

FontConfigLoading::~FontConfigLoading() {
    if (reading_.joinable()) {
        reading_.join();
    }
}

}  // namespace toolkit::qt
