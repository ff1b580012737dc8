#include "ImageWidget.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "ControlPlace.h"
#include "Keying.h"
#include "QtPicture.h"
#include "TImage.h"

namespace toolkit::qt {

namespace {

// Turns every pixel of the key colour fully transparent. Smooth scaling afterwards works on
// premultiplied pixels, so edges blend towards nothing rather than towards the key colour.
// An opaque picture's premultiplied pixels are its plain ones, so it is converted only once.
QImage keyedOut(const QPixmap& pixmap, QRgb key) {
    const bool opaque = !pixmap.hasAlpha();
    QImage image = pixmap.toImage().convertToFormat(opaque ? QImage::Format_ARGB32_Premultiplied
                                                           : QImage::Format_ARGB32);
    core::keyOut({reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
                  image.bytesPerLine() / 4},
                 key);
    return opaque ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

ImageWidget::ImageWidget(TImage& image, QWidget* clientArea) : QWidget(clientArea), image_(image) {
    placeControl(*this, image);
}

QtPicture* ImageWidget::picture() const {
    return static_cast<QtPicture*>(image_.Picture().data());
}

void ImageWidget::changed(Change what) {
    switch (what) {
        case Change::Bounds:
            setGeometry(rectOf(image_));
            break;
        case Change::Visible:
            setVisible(image_.Visible());
            break;
        default:  // the picture, stretch or transparency
            pictureOrLayoutChanged();
            break;
    }
}

void ImageWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    pictureOrLayoutChanged();
}

void ImageWidget::pictureOrLayoutChanged() {
    drawableValid_ = false;
    // A picture that covers the whole box hides what lies below, so Qt can skip it.
    const QtPicture* p = picture();
    const bool covers = !image_.Transparent() && p != nullptr && !p->isEmpty() && !p->hasAlpha() &&
                        (image_.Stretch() || (p->width() >= width() && p->height() >= height()));
    setAttribute(Qt::WA_OpaquePaintEvent, covers);
    update();
}

const QPixmap& ImageWidget::drawable() {
    if (!drawableValid_) {
        drawableValid_ = true;
        const QtPicture* p = picture();
        const bool transparent = image_.Transparent();
        const bool stretch = image_.Stretch();
        // Decoding answers emptiness too; a header read first would read the file twice.
        if (p == nullptr || p->pixmap().isNull() || (!transparent && !stretch)) {
            drawable_ = p != nullptr ? p->pixmap() : QPixmap();
        } else {
            QImage image =
                transparent ? keyedOut(p->pixmap(), p->keyColour()) : p->pixmap().toImage();
            if (stretch) {
                image = image.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            }
            drawable_ = QPixmap::fromImage(std::move(image));
            p->dropPixels();  // only the keyed or scaled copy is drawn
        }
    }
    return drawable_;
}

void ImageWidget::prepareDrawing() {
    drawable();
}

void ImageWidget::paintEvent(QPaintEvent*) {
    if (drawable().isNull()) {
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, drawable());
}

// Qt hands the second press of a double click here too, so fast clicks are not lost.
void ImageWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
    }
}

void ImageWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) {
        return;
    }
    pressed_ = false;
    if (rect().contains(event->position().toPoint())) {
        image_.Click();
    }
}

}  // namespace toolkit::qt
