/*
 * Puts a core timer on the service's schedule under a QObject owner.
 */
#include "TTimer.h"

namespace toolkit {

TTimer::TTimer(QObject* owner, TimerService& service, const QString& name)
    : QObject(owner), core::Timer(service.schedule()) {
    setObjectName(name);
}

}  // namespace toolkit
