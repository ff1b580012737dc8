#pragma once

#include "XDisplay.h"

// What the benchmarked windows show, checked in the pixels the X server holds for them.
namespace looks {

inline constexpr QSize kWindowSize{595, 423};

// The window's units on a screen scaled by a factor, as the Windows program draws them: each
// edge rounded on its own.
struct Device {
    double scale = 1.0;
    int at(int unit) const;
    QRect box(const QRect& units) const;
    QSize windowSize() const { return box(QRect(QPoint(0, 0), kWindowSize)).size(); }
};

// Both floors: the blue background away from the work floor's picture, the two labels'
// texts and the button.
bool blueWindowPainted(XDisplay& display, xcb_window_t window);

// The game at start: the blue background, every slot's empty pond and the gun at rest, drawn
// from the pictures for the scale (pixel for pixel at a whole scale, as near as two smooth
// scalings of them come at a fractional one).
bool gamePainted(XDisplay& display, xcb_window_t window, const Device& device = {});

// Reads the pictures that gamePainted compares with, so that the probe's own reading of them
// does not fall in the game's start-up.
void readGamePictures(const Device& device = {});

// How many slots show a head or a splat in either of two looks at the game taken about a
// second apart. A rising slot shows its empty pond for at most 900 ms of each cycle, so it
// counts; a waiting slot shows only its pond.
struct SlotLook {
    bool read = false;
    bool notPond[12] = {};
};
SlotLook lookAtSlots(XDisplay& display, xcb_window_t window, const Device& device = {});
int risingSlots(const SlotLook& first, const SlotLook& second);

}  // namespace looks
