#include "frames.h"
#include "supersample.h"

std::vector<QImage> drawPondFrames() {
    std::vector<QImage> frames;
    for (int i = 0; i < 18; ++i) {
        frames.push_back(flattenOnto(
            renderSupersampled({100, 75},
                               [i](QPainter& p) {
                                   p.fillRect(QRectF(0, 0, 100, 75), QColor(51, 102, 153));
                                   if (i > 0 && i < 9) {
                                       p.setBrush(QColor(230, 180, 140));
                                       p.drawEllipse(QPointF(50, 70), 4.0 * i, 4.0 * i);
                                   } else if (i >= 9) {
                                       p.setBrush(QColor(200, 20, 20, 255 - 12 * i));
                                       p.drawEllipse(QPointF(50, 50), 2.0 * i, 2.0 * i);
                                   }
                               }),
            qRgb(51, 102, 153)));
    }
    return frames;
}
