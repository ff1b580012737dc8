#pragma once

#include <QByteArray>

namespace toolkit {

// Whether the display that Qt would open is there to be opened: an X server that accepts a
// connection at DISPLAY, or a Wayland compositor listening at WAYLAND_DISPLAY, as the
// platform that QT_QPA_PLATFORM names (or either, when it names none) needs. Without one
// the program stops before Qt would print its own reasons at length.
bool displayUsable();

// What the X server said when it refused the probe's connection (say, for want of
// authorisation); empty when it said nothing.
QByteArray x11Refusal();

// When no platform is named and only a Wayland compositor is there, names Wayland, so that
// Qt does not try X first.
void preferUsableDisplay();

}  // namespace toolkit
