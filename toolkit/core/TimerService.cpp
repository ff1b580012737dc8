#include "TimerService.h"

namespace toolkit {

TimerService::TimerService(ClockKind kind)
    : wake_(kind == ClockKind::Real ? frontend::createWakeUp([this] { schedule_.wake(); })
                                    : nullptr),
      schedule_(kind, wake_.get()) {}

}  // namespace toolkit
