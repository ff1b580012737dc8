/*
 * Converts a decoded image to a pixmap and samples its key colour; a null image yields an empty
 * picture.
 */
#include "TPicture.h"

#include <QImage>

namespace toolkit {

TPicture::TPicture(const QImage& image) {
    if (image.isNull()) {
        return;
    }
    keyColour_ = image.pixel(0, image.height() - 1);
    pixmap_ = QPixmap::fromImage(image);
}

TPicture TPicture::fromFile(const QString& path) {
    return TPicture(QImage(path));
}

}  // namespace toolkit
