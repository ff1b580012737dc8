#include "frames.h"

// Three horizontal bands, white, blue and red from the top, in a 16-colour table.

std::vector<QImage> drawIconImages() {
    std::vector<QImage> images;
    for (const int size : {32, 16}) {
        QImage image(size, size, QImage::Format_Indexed8);
        QList<QRgb> table = {qRgb(255, 255, 255), qRgb(0, 57, 166), qRgb(213, 43, 30)};
        while (table.size() < 16) {
            table.append(qRgb(0, 0, 0));
        }
        image.setColorTable(table);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                image.scanLine(y)[x] = static_cast<uchar>(y * 3 / size);
            }
        }
        images.push_back(image);
    }
    return images;
}
