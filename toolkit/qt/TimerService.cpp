/*
 * Drives the schedule with one Qt timer: the schedule arms or stops it, and its timeout wakes the
 * schedule.
 */
#include "TimerService.h"

namespace toolkit {

TimerService::TimerService(ClockKind kind) : schedule_(kind, this) {
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    connect(&wake_, &QTimer::timeout, this, [this] { schedule_.wake(); });
}

void TimerService::wakeAt(Millis, Millis delay) {
    wake_.start(delay);
}

void TimerService::nothingDue() {
    wake_.stop();
}

}  // namespace toolkit
