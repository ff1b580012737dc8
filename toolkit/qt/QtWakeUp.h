#pragma once

#include <QTimer>
#include <functional>

#include "FrontEnd.h"

namespace toolkit::qt {

// Serves the timer service's real clock: one precise single-shot Qt timer armed for the
// earliest deadline, idle while nothing is due.
class QtWakeUp : public WakeUp {
  public:
    explicit QtWakeUp(std::function<void()> wake);

    void wakeAt(const Deadline& deadline) override;
    void nothingDue() override;
    // True while a call back is pending; for the front end's tests.
    bool armed() const { return timer_.isActive(); }

  private:
    QTimer timer_;
};

}  // namespace toolkit::qt
