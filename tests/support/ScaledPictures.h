#pragma once

// What the scale tests of every front end compare a screen with: the set drawn for a scale
// (its pictures come from generatedPicture) and how far two images lie apart. Each test places
// boxes on the device as its platform does.
#include <QImage>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace sets {

// The set drawn for a scale: the next whole scale up, at most 3.
inline int setFor(double s) {
    return std::clamp(static_cast<int>(std::ceil(s - 1e-6)), 1, 3);
}

// The largest difference of a channel between two images of one size, and its mean.
struct Distance {
    int worst = 0;
    double mean = 0;
    QString text() const {
        return QStringLiteral("worst channel %1, mean %2").arg(worst).arg(mean, 0, 'f', 2);
    }
};

inline Distance distance(const QImage& a, const QImage& b) {
    Distance d;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q))});
            d.worst = std::max(d.worst, most);
            sum += most;
        }
    }
    d.mean = sum / std::max(1, a.width() * a.height());
    return d;
}

// Where a keyed picture covers its box: white where none of its key colour (its bottom-left
// pixel's) reaches once smoothly scaled to the box, darker where it does.
inline QImage keyCover(const QImage& drawn, QSize box) {
    const QRgb key = drawn.pixel(0, drawn.height() - 1);
    QImage cover(drawn.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            cover.setPixel(x, y, drawn.pixel(x, y) == key ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
    return cover.scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The pixels of a keyed picture's box shown light enough to be its key colour (white) where
// the picture's cover (keyCover) holds some of that colour: a fringe.
inline int fringe(const QImage& shown, const QImage& cover) {
    int light = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb p = shown.pixel(x, y);
            light += qGray(cover.pixel(x, y)) < 255 && qRed(p) >= 160 && qGreen(p) >= 160;
        }
    }
    return light;
}

// The first pixel of the window's own colour in the top rows of a screenshot, if any: a seam
// between slots.
inline std::optional<QPoint> seam(const QImage& shot, int rows, QRgb windowColour) {
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixel(x, y) == windowColour) {
                return QPoint(x, y);
            }
        }
    }
    return std::nullopt;
}

}  // namespace sets
