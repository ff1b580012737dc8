#pragma once

#include <QPainter>
#include <QPointF>

// The struck head bursting into red and its remains sinking into the water.
namespace splat {

inline constexpr int kSteps = 9;

// Draws one step over the water: steps 0 to 2 burst the head (face centred on `centre`) into
// flying blobs, steps 3 to 8 sink the remains below `waterline` and spread a fading stain.
void draw(QPainter& p, int step, QPointF centre, double waterline);

}  // namespace splat
