#pragma once

#include <QObject>

#include "Timer.h"
#include "TimerService.h"

namespace toolkit {

// A timer component: a timer of the service's schedule, with the rules of core::Timer
// (Interval, Enabled, OnTimer), owned and named like every other component.
class TTimer : public QObject, public core::Timer {
    Q_OBJECT
  public:
    TTimer(QObject* owner, TimerService& service, const QString& name);
};

}  // namespace toolkit
