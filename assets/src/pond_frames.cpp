#include <array>

#include "colours.h"
#include "frames.h"
#include "head.h"
#include "splat.h"
#include "supersample.h"
#include "water.h"

namespace {

constexpr QSize kFrameSize(100, 75);
constexpr double kWaterline = 64.0;
constexpr double kCentreX = 50.0;

// How much of the head (crown downwards) shows above the water in Image2..Image9; Image8 has
// the chin just clear and Image9 a little neck.
constexpr std::array<double, 8> kVisible = {3.5, 9.5, 15.5, 21.5, 28.0, 35.0, 45.0, 48.5};

QPointF headCentre(double visible) {
    return QPointF(kCentreX, kWaterline - visible + head::kCrown);
}

// The ring of water around the head where it breaks the surface: the far half behind the
// head, the near half in front of it.
void drawWaterRing(QPainter& p, QPointF centre, bool front) {
    const double rx = head::halfWidthAt(kWaterline - centre.y()) + 3.0;
    const QRectF ring(kCentreX - rx, kWaterline - 1.6, 2 * rx, 4.0);
    p.setBrush(Qt::NoBrush);
    if (front) {
        p.setPen(QPen(colours::kWaterTrough, 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(ring.translated(0, 0.6), 180 * 16, 180 * 16);
        p.setPen(QPen(colours::kWaterFoam, 1.0, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(ring, 190 * 16, 160 * 16);
    } else {
        p.setPen(QPen(colours::kWaterCrest, 0.9, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(ring, 0, 180 * 16);
    }
}

QImage risingFrame(double visible, int scale) {
    return renderSupersampled(kFrameSize, scale, [visible](QPainter& p) {
        drawWater(p);
        if (visible <= 0.0) {
            return;
        }
        const QPointF centre = headCentre(visible);
        drawWaterRing(p, centre, false);
        p.save();
        p.setClipRect(QRectF(0, 0, kFrameSize.width(), kWaterline));
        head::draw(p, centre);
        p.restore();
        drawWaterRing(p, centre, true);
    });
}

QImage splatFrame(int step, int scale) {
    return renderSupersampled(kFrameSize, scale, [step](QPainter& p) {
        drawWater(p);
        splat::draw(p, step, headCentre(kVisible[6]), kWaterline);
    });
}

}  // namespace

std::vector<QImage> drawPondFrames(int scale) {
    std::vector<QImage> frames;
    frames.push_back(risingFrame(0.0, scale));
    for (const double visible : kVisible) {
        frames.push_back(risingFrame(visible, scale));
    }
    for (int step = 0; step < splat::kSteps; ++step) {
        frames.push_back(splatFrame(step, scale));
    }
    for (QImage& frame : frames) {
        frame = flattenOnto(frame, colours::kWater.rgb());
    }
    return frames;
}
