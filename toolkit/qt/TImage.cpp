#include "TImage.h"

#include "TForm.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "Keying.h"

namespace toolkit {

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

TImage::TImage(QWidget* owner, const QString& name) : QWidget(TForm::placeFor(owner)) {
    setObjectName(name);
}

void TImage::setPicture(const TPicture& picture) {
    if (picture.sharesPixelsWith(picture_)) {
        return;  // the same pixels: nothing on screen would change
    }
    picture_ = picture;
    if (autoSize_ && !picture_.isEmpty()) {
        resize(picture_.size());
    }
    pictureOrLayoutChanged();
}

void TImage::setAutoSize(bool on) {
    autoSize_ = on;
    if (autoSize_ && !picture_.isEmpty()) {
        resize(picture_.size());
    }
}

void TImage::setStretch(bool on) {
    stretch_ = on;
    pictureOrLayoutChanged();
}

void TImage::setTransparent(bool on) {
    transparent_ = on;
    pictureOrLayoutChanged();
}

void TImage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    pictureOrLayoutChanged();
}

void TImage::pictureOrLayoutChanged() {
    drawableValid_ = false;
    // A picture that covers the whole box hides what lies below, so Qt can skip it.
    const bool covers =
        !transparent_ && !picture_.isEmpty() && !picture_.hasAlpha() &&
        (stretch_ || (picture_.size().width() >= width() && picture_.size().height() >= height()));
    setAttribute(Qt::WA_OpaquePaintEvent, covers);
    update();
}

const QPixmap& TImage::drawable() {
    if (!drawableValid_) {
        drawableValid_ = true;
        // Decoding answers emptiness too; a header read first would read the file twice.
        if (picture_.pixmap().isNull() || (!transparent_ && !stretch_)) {
            drawable_ = picture_.pixmap();
        } else {
            QImage image = transparent_ ? keyedOut(picture_.pixmap(), picture_.keyColour())
                                        : picture_.pixmap().toImage();
            if (stretch_) {
                image = image.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            }
            drawable_ = QPixmap::fromImage(std::move(image));
            picture_.dropPixels();  // only the keyed or scaled copy is drawn
        }
    }
    return drawable_;
}

void TImage::prepareDrawing() {
    drawable();
}

void TImage::paintEvent(QPaintEvent*) {
    if (drawable().isNull()) {
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, drawable());
}

// Qt hands the second press of a double click here too, so fast clicks are not lost.
void TImage::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
    }
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) {
        return;
    }
    pressed_ = false;
    if (rect().contains(event->position().toPoint()) && OnClick) {
        OnClick();
    }
}

}  // namespace toolkit
