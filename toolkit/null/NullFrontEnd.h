#pragma once

// The front end with no platform: no window, no sound, the real clock served by sleeping in
// its own loop. It proves that FrontEnd.h is all a front end has to supply, and runs the
// game's rules where no window is wanted.
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FrontEnd.h"

namespace toolkit::null {

// What the peers were told, by the component's name ("" for the form), while recording is on
// (off at start, so that a long run keeps no log): the test face of the components' rules.
bool& recordingChanges();
std::vector<std::pair<std::string, Change>>& toldChanges();

// The forms whose window has been shown, in the order shown.
std::vector<const TForm*>& shownForms();

// The earliest moment that a wake-up of the real clock asked for, if any; and the call back
// of every wake-up due by then.
std::optional<std::chrono::steady_clock::time_point> nextWakeUp();
void wakeDue(std::chrono::steady_clock::time_point now);

// What the wake-ups were asked for while recording is on, "nothing due" as a due time and
// delay of Millis::max(); and every wake-up's call back at once, due or not, as a platform
// that wakes early would.
std::vector<WakeUp::Deadline>& wakeUpRequests();
void wakeAll();

}  // namespace toolkit::null
