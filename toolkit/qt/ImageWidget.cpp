#include "ImageWidget.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "ControlPlace.h"
#include "Keying.h"
#include "PictureSets.h"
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

// Drawn again when the window's device pixel ratio has changed (another screen, a new scale),
// which repaints the whole window.
const QPixmap& ImageWidget::drawable() {
    const qreal ratio = devicePixelRatioF();
    if (!drawableValid_ || ratio != drawnFor_) {
        drawableValid_ = true;
        drawnFor_ = ratio;
        drawable_ = draw(ratio);
    }
    return drawable_;
}

// A picture at natural size is the picture's own for the ratio, shared with every widget that
// shows it. A keyed or stretched one is the picture of the set for the ratio, keyed at that
// set's size (so that smooth scaling blends its edges towards nothing), then scaled to the
// box's device size where that differs. A picture drawn for no larger set is drawn as at 1x,
// and the painter enlarges it.
QPixmap ImageWidget::draw(qreal ratio) const {
    const QtPicture* p = picture();
    if (p == nullptr) {
        return {};
    }
    const bool transparent = image_.Transparent();
    const bool stretch = image_.Stretch();
    if (!transparent && !stretch) {
        return p->atRatio(ratio);
    }
    const QtPicture& source = p->inSet(core::pictureSetFor(ratio));
    // Decoding answers emptiness too; a header read first would read the file twice.
    if (source.pixmap().isNull()) {
        return {};
    }
    const qreal drawnFor = std::min(ratio, source.ratio());
    const QSize device = (QSizeF(stretch ? size() : p->size()) * drawnFor).toSize();
    QImage image =
        transparent ? keyedOut(source.pixmap(), source.keyColour()) : source.pixmap().toImage();
    if (image.size() != device) {
        image = image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    image.setDevicePixelRatio(drawnFor);
    source.dropPixels();  // only the keyed or scaled copy is drawn
    return QPixmap::fromImage(std::move(image));
}

void ImageWidget::prepareDrawing() {
    drawable();
}

bool ImageWidget::event(QEvent* event) {
    if (event->type() == QEvent::ScreenChangeInternal
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        || event->type() == QEvent::DevicePixelRatioChange
#endif
    ) {
        update();  // painting draws the picture for the new ratio
    }
    return QWidget::event(event);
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
