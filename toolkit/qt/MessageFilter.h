#pragma once

namespace toolkit {

// Keeps Qt's internal chatter off the terminal: the display plugins' connection attempts, and
// the sound backend's complaints when no sound server runs or when it goes away (the sound
// component says each once, itself). Everything else passes through.
void installMessageFilter();

// Says in one line that no display can be opened, and exits with status 1.
[[noreturn]] void exitForWantOfADisplay();

// While alive, Qt's failure to open a display becomes one plain line on standard error and
// exit status 1, instead of a list of plugins and an abort.
class OpeningDisplay {
  public:
    OpeningDisplay();
    ~OpeningDisplay();
    OpeningDisplay(const OpeningDisplay&) = delete;
    OpeningDisplay& operator=(const OpeningDisplay&) = delete;
};

}  // namespace toolkit
