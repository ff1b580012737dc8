/*
 * Fills the frame, then lays rows of curved strokes from top to bottom, each a crest with its
 * trough. The generator is rebuilt from a fixed seed on each call, so adding or reordering its
 * draws changes the ripples that follow.
 */
#include "water.h"

#include <QPainterPath>

#include "colours.h"
#include "rng.h"

void drawWater(QPainter& p) {
    p.save();
    p.fillRect(QRectF(0, 0, 100, 75), colours::kWater);
    Rng rng(1201);
    // Rows of ripples in perspective: near rows (low in the frame) are spaced wider.
    for (double y = 2.5; y < 76.0; y += 2.6 + 0.085 * y) {
        const double nearness = y / 75.0;
        const double width = 0.55 + 0.6 * nearness;
        double x = rng.range(-10.0, 2.0);
        while (x < 100.0) {
            const double length = rng.range(5.0, 10.0) + 10.0 * nearness;
            const double lift = 0.5 + 0.9 * nearness;
            const double wy = y + rng.range(-0.4, 0.4);
            QPainterPath crest(QPointF(x, wy));
            // A quadratic curve reaches half its control point's height, so doubling the lift
            // makes the crest peak at exactly lift.
            crest.quadTo(x + length / 2, wy - lift * 2, x + length, wy);
            p.setPen(QPen(colours::kWaterCrest, width, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawPath(crest);
            p.setPen(QPen(colours::kWaterTrough, width, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(crest.translated(length * 0.15, 0.8 + 0.9 * nearness));
            x += length + rng.range(4.0, 14.0) + 6.0 * nearness;
        }
    }
    p.restore();
}
