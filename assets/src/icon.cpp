#include <algorithm>
#include <iterator>

#include "frames.h"

// Three horizontal bands, white, blue and red from the top. Each row belongs wholly to one
// band, so the icon is crisp at any size.

namespace {

const QRgb kBands[] = {qRgb(255, 255, 255), qRgb(0, 57, 166), qRgb(213, 43, 30)};

int bandOfRow(int y, int size) {
    return y * 3 / size;
}

}  // namespace

std::vector<QImage> drawIconImages(int scale) {
    std::vector<QImage> images;
    for (const int size : {32 * scale, 16 * scale}) {
        QImage image(size, size, QImage::Format_Indexed8);
        QList<QRgb> table(std::begin(kBands), std::end(kBands));
        while (table.size() < 16) {
            table.append(qRgb(0, 0, 0));
        }
        image.setColorTable(table);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                image.scanLine(y)[x] = static_cast<uchar>(bandOfRow(y, size));
            }
        }
        images.push_back(image);
    }
    return images;
}

QImage drawThemeIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(row, row + size, kBands[bandOfRow(y, size)]);
    }
    return image;
}
