/*
 * Runs the wake callback from a single-shot timer, with a WakePaint made before the call and its
 * paint() run after it.
 */
#include "QtWakeUp.h"

#include "WakePaint.h"

namespace toolkit::qt {

QtWakeUp::QtWakeUp(std::function<void()> wake) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [wake = std::move(wake)] {
        WakePaint painting;
        wake();
        painting.paint();
    });
}

void QtWakeUp::wakeAt(const Deadline& deadline) {
    // Starting a running timer restarts it, so a new deadline replaces the earlier one.
    timer_.start(deadline.delay);
}

void QtWakeUp::nothingDue() {
    timer_.stop();
}

}  // namespace toolkit::qt

namespace toolkit::frontend {

std::unique_ptr<WakeUp> createWakeUp(std::function<void()> wake) {
    return std::make_unique<qt::QtWakeUp>(std::move(wake));
}

}  // namespace toolkit::frontend
