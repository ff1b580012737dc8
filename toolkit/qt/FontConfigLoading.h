#pragma once

#include <thread>

namespace toolkit::qt {

// Reads the system's font configuration and font caches on a thread of its own, from its
// making until its end, so that the reading overlaps whatever the program does meanwhile
// (connecting to the display, loading Qt's plugins). Qt's first use of the font database would
// otherwise read them on the main thread, before the first frame. Where no thread can be
// started, Qt reads them itself when it first needs them.
class FontConfigLoading {
  public:
    FontConfigLoading();
    ~FontConfigLoading();
    FontConfigLoading(const FontConfigLoading&) = delete;
    FontConfigLoading& operator=(const FontConfigLoading&) = delete;

  private:
    std::thread reading_;
};

}  // namespace toolkit::qt
