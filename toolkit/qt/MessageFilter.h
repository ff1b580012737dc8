#pragma once

namespace toolkit {

// Keeps Qt's internal chatter off the terminal: the display plugins' connection attempts, and
// the sound backend's complaints when no sound server runs or when it goes away (the sound
// component says each once, itself). Everything else passes through.
void installMessageFilter();

// Says in one line that no display can be opened, and exits with status 1.
[[noreturn]] void exitForWantOfADisplay();

// While alive, Qt's failure to start its display platform becomes one plain line on standard
// error saying what failed (PlatformFailure.h) and exit status 1, instead of a list of
// plugins and an abort. What Qt says meanwhile is held back, and passed on when it ends (but
// the display plugins' own chatter).
class OpeningDisplay {
  public:
    OpeningDisplay();
    ~OpeningDisplay();
    // Once the application object exists: a platform that started without a screen is a
    // failure too.
    void applicationMade() const;
    OpeningDisplay(const OpeningDisplay&) = delete;
    OpeningDisplay& operator=(const OpeningDisplay&) = delete;
};

}  // namespace toolkit
