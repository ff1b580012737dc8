#include "frames.h"
#include "supersample.h"

std::vector<QImage> drawFigurePoses() {
    std::vector<QImage> poses;
    for (int i = 0; i < 2; ++i) {
        poses.push_back(
            flattenHardEdge(renderSupersampled({354, 415},
                                               [i](QPainter& p) {
                                                   p.setPen(Qt::NoPen);
                                                   p.setBrush(QColor(20, 20, 25));
                                                   p.drawRect(QRectF(130 + 4 * i, 80, 94, 320));
                                                   p.setBrush(QColor(230, 180, 140));
                                                   p.drawEllipse(QPointF(177, 50), 35, 40);
                                               }),
                            qRgb(255, 255, 255)));
    }
    return poses;
}
