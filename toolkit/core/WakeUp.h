#pragma once

#include <chrono>

#include "Millis.h"

namespace toolkit::core {

// What a platform supplies to serve a schedule on the real clock: one pending call back to
// Schedule::wake(). The schedule asks again only when its earliest deadline changes.
class WakeUp {
  public:
    // When to call back: the schedule's time due, the steady clock's moment at which it falls
    // (for wake-ups finer than a millisecond), and the delay from now in whole milliseconds,
    // rounded up (0 when it is already due).
    struct Deadline {
        Millis due;
        std::chrono::steady_clock::time_point at;
        Millis delay;
    };
    // Call Schedule::wake() once, at the deadline. Replaces any earlier request.
    virtual void wakeAt(const Deadline& deadline) = 0;
    // Nothing is due: drop the pending request; nothing needs to run until the next wakeAt.
    virtual void nothingDue() = 0;

  protected:
    WakeUp() = default;
    ~WakeUp() = default;
    WakeUp(const WakeUp&) = default;
    WakeUp& operator=(const WakeUp&) = default;
};

}  // namespace toolkit::core
