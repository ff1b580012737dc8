#pragma once

namespace toolkit {

// While alive, turns Qt's failure to open a display into one plain line on standard error and
// exit status 1 (instead of a list of plugins and an abort), and keeps the display plugins'
// own connection warnings off the terminal.
class DisplayGuard {
  public:
    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;
};

}  // namespace toolkit
