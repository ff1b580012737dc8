#include "TTimer.h"

#include "TForm.h"

namespace toolkit {

TTimer::TTimer(TForm& owner, std::string name)
    : TComponent(owner, std::move(name)), core::Timer(owner.timers().schedule()) {}

}  // namespace toolkit
