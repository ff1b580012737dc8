/*
 * Steps one reader through the file's pictures until one fails, keeping in the icon those already
 * added.
 */
#include "IconFile.h"

#include <QImageReader>
#include <QPixmap>
#include <algorithm>

namespace toolkit {

QIcon iconFromFile(const QString& path) {
    QIcon icon;
    addIconFile(icon, path);
    return icon;
}

void addIconFile(QIcon& icon, const QString& path) {
    QImageReader reader(path, "ico");
    reader.setAutoDetectImageFormat(false);
    // A count of 0 still gets one read, whose null image ends the loop.
    for (int i = 0, n = std::max(1, reader.imageCount()); i < n; ++i) {
        if (i > 0 && !reader.jumpToNextImage()) {
            break;
        }
        QImage image = reader.read();
        if (image.isNull()) {
            break;
        }
        icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
}

}  // namespace toolkit
