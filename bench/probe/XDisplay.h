#pragma once

#include <sys/types.h>
#include <xcb/xcb.h>
#include <QImage>
#include <QRect>
#include <chrono>

// The X server the benchmarked programs run on, watched from outside: which top-level
// windows get mapped, and what their pixels show.
class XDisplay {
  public:
    using Clock = std::chrono::steady_clock;

    // Connects to DISPLAY and starts watching the root window's children; throws
    // std::runtime_error with the reason when it cannot.
    XDisplay();
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // The first window of process pid mapped with the given size, or 0 if none was mapped
    // by the deadline.
    xcb_window_t waitForWindow(pid_t pid, QSize size, Clock::time_point deadline);

    // The pixels inside rect of a window's client area, or a null image if they cannot be
    // read.
    QImage grab(xcb_window_t window, QRect rect);

  private:
    bool ownedBy(xcb_window_t window, pid_t pid);
    bool hasSize(xcb_window_t window, QSize size);

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t pidAtom_ = 0;
};
