#include "frames.h"
#include "supersample.h"

std::vector<QImage> drawShotFrames() {
    std::vector<QImage> frames;
    for (int i = 0; i < 10; ++i) {
        frames.push_back(
            flattenOnto(renderSupersampled({200, 130},
                                           [i](QPainter& p) {
                                               p.setPen(Qt::NoPen);
                                               p.setBrush(QColor(40, 40, 45));
                                               p.drawRect(QRectF(90, 40 + i, 20, 90 - i));
                                               if (i == 1 || i == 2) {
                                                   p.setBrush(QColor(255, 250, 200));
                                                   p.drawEllipse(QPointF(100, 30), 12, 12);
                                               }
                                           }),
                        qRgb(0, 0, 255)));
    }
    return frames;
}
