#pragma once

#include <QTimer>
#include <functional>

#include "Peers.h"

namespace toolkit::qt {

// Serves the timer service's real clock: one precise single-shot Qt timer armed for the
// earliest deadline, idle while nothing is due.
class QtWakeUp : public WakeUpPeer {
  public:
    explicit QtWakeUp(std::function<void()> wake);

    void wakeAt(const Deadline& deadline) override;
    void nothingDue() override;
    bool armed() const override { return timer_.isActive(); }

  private:
    QTimer timer_;
};

}  // namespace toolkit::qt
