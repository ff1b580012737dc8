#pragma once

#include <QPainter>

// The pond surface filling the whole 100 x 75 frame: flat water blue with ripple crests and
// troughs that get longer and wider apart towards the viewer. Identical on every call.
void drawWater(QPainter& p);
