#pragma once

#include "TComponent.h"
#include "Timer.h"

namespace toolkit {

// A timer component: a timer of its form's timer service, with the rules of core::Timer
// (Interval, Enabled, OnTimer), owned and named like every other component.
class TTimer : public TComponent, public core::Timer {
  public:
    TTimer(TForm& owner, std::string name);
};

}  // namespace toolkit
