#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>
#include <functional>

// Every picture is drawn at this many times its real size and box-filtered down.
inline constexpr int kSupersample = 4;

// Runs `draw` on a transparent anti-aliased canvas 4x the given size times `scale`, scaled so
// that the drawing code works in 1x pixel units at every scale, and returns the premultiplied
// result at `scale` times the given size (each pixel the exact average of its 4x4 block).
QImage renderSupersampled(QSize size, int scale, const std::function<void(QPainter&)>& draw);

// Composites a premultiplied image over an opaque ground; uncovered pixels are exactly `ground`.
QImage flattenOnto(const QImage& premultiplied, QRgb ground);

// As flattenOnto, but each pixel is either pure ground (coverage below half) or the drawing's
// own colour at full strength (never exactly `ground`), so that a colour key removes the ground
// without leaving a fringe or a hole.
QImage flattenHardEdge(const QImage& premultiplied, QRgb ground);
