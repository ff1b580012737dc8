#pragma once

#include "Millis.h"

namespace toolkit::core {

// What a platform supplies to serve a schedule on the real clock: one pending call back to
// Schedule::wake(). The schedule asks again only when its earliest deadline changes.
class WakeUp {
  public:
    // Call Schedule::wake() once, at the schedule's time due, which is delay from now (0 when
    // it is already due). Replaces any earlier request.
    virtual void wakeAt(Millis due, Millis delay) = 0;
    // Nothing is due: drop the pending request; nothing needs to run until the next wakeAt.
    virtual void nothingDue() = 0;

  protected:
    WakeUp() = default;
    ~WakeUp() = default;
    WakeUp(const WakeUp&) = default;
    WakeUp& operator=(const WakeUp&) = default;
};

}  // namespace toolkit::core
