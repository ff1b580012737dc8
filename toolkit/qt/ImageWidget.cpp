#include "ImageWidget.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <system_error>

#include "ControlPlace.h"
#include "DeviceGrid.h"
#include "Keying.h"
#include "PictureSets.h"
#include "QtPicture.h"
#include "TImage.h"
#include "WakePaint.h"

namespace toolkit::qt {

namespace {

// Turns every pixel of the key colour fully transparent. Smooth scaling afterwards works on
// premultiplied pixels, so edges blend towards nothing rather than towards the key colour.
// An opaque picture's premultiplied pixels are its plain ones, so it is converted only once.
QImage keyedOut(const QImage& pixels, QRgb key) {
    const bool opaque = !pixels.hasAlphaChannel();
    QImage image = pixels.convertToFormat(opaque ? QImage::Format_ARGB32_Premultiplied
                                                 : QImage::Format_ARGB32);
    core::keyOut({reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
                  image.bytesPerLine() / 4},
                 key);
    return opaque ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A keyed or stretched picture as drawn, the same on the user-interface thread and on one of
// its own: keyed at the size of its pixels (so that smooth scaling blends its edges towards
// nothing), then scaled to the box's device size where that differs.
QImage drawnImage(QImage pixels, QRgb key, bool transparent, QSize device, qreal drawnFor) {
    QImage image = transparent ? keyedOut(pixels, key) : std::move(pixels);
    if (image.size() != device) {
        image = image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    image.setDevicePixelRatio(drawnFor);
    return image;
}

}  // namespace

ImageWidget::ImageWidget(TImage& image, QWidget* clientArea) : QWidget(clientArea), image_(image) {
    setAttribute(Qt::WA_TransparentForMouseEvents);  // the client area takes its clicks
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
    WakePaint::update(*this);
}

// Drawn again when the window's device pixel ratio has changed (another screen, a new scale),
// which repaints the whole window.
const QPixmap& ImageWidget::drawable() {
    const qreal ratio = devicePixelRatioF();
    if (!drawableValid_ || ratio != drawnFor_) {
        drawableValid_ = true;
        drawnFor_ = ratio;
        if (!takeDrawingAside(ratio)) {
            drawable_ = draw(ratio);
        }
    }
    return drawable_;
}

// The ratio that a keyed or stretched picture is drawn for (no finer than its set's pixels)
// and its size in device pixels at that ratio: the box's when stretched, else the picture's.
ImageWidget::DrawnSize ImageWidget::drawnSize(const QtPicture& picture, const QtPicture& source,
                                              qreal ratio) const {
    const qreal drawnFor = std::min(ratio, source.ratio());
    const TSize device = core::drawnSize(image_.BoundsRect(), {picture.width(), picture.height()},
                                         image_.Stretch(), core::DeviceGrid{drawnFor});
    return {drawnFor, QSize(device.width, device.height)};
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
    const auto [drawnFor, device] = drawnSize(*p, source, ratio);
    QImage image =
        drawnImage(source.pixmap().toImage(), source.keyColour(), transparent, device, drawnFor);
    source.dropPixels();  // only the keyed or scaled copy is drawn
    return QPixmap::fromImage(std::move(image));
}

void ImageWidget::startDrawingAside() {
    const QtPicture* p = picture();
    const bool transparent = image_.Transparent();
    const bool stretch = image_.Stretch();
    const qreal ratio = devicePixelRatioF();
    const QtPicture* source = p != nullptr ? &p->inSet(core::pictureSetFor(ratio)) : nullptr;
    if (source == nullptr || (!transparent && !stretch) || source->decoded()) {
        aside_.reset();
        return;
    }
    const DrawnSize drawn = drawnSize(*p, *source, ratio);  // a lambda cannot capture a binding
    if (aside_ && aside_->picture.sharesPixelsWith(image_.Picture()) && aside_->ratio == ratio &&
        aside_->device == drawn.device && aside_->transparent == transparent) {
        return;
    }
    aside_.reset();  // waits for a drawing that no longer fits
    try {
        // The thread reads only the file's name and format, which never change.
        auto drawing = std::async(std::launch::async, [source, transparent, drawn] {
            QImage pixels = source->readFile();
            if (pixels.isNull()) {
                return pixels;
            }
            const QRgb key = QtPicture::keyColourOf(pixels);
            return drawnImage(std::move(pixels), key, transparent, drawn.device, drawn.drawnFor);
        });
        aside_.emplace(
            DrawingAside{image_.Picture(), ratio, drawn.device, transparent, std::move(drawing)});
    } catch (const std::system_error&) {
        // No thread to be had: the picture is drawn when painted.
    }
}

// The drawing made aside, where it was made for what the widget shows now.
bool ImageWidget::takeDrawingAside(qreal ratio) {
    if (!aside_) {
        return false;
    }
    DrawingAside aside = std::move(*aside_);
    aside_.reset();
    const QtPicture* p = picture();
    if (p == nullptr || !aside.picture.sharesPixelsWith(image_.Picture()) || aside.ratio != ratio ||
        aside.transparent != image_.Transparent()) {
        return false;
    }
    const QSize device = drawnSize(*p, p->inSet(core::pictureSetFor(ratio)), ratio).device;
    QImage image = aside.image.get();
    if (device != aside.device || image.isNull()) {
        return false;
    }
    drawable_ = QPixmap::fromImage(std::move(image));
    return true;
}

// A hidden picture drawn as it is (a store of frames that others show) is decoded, not drawn.
void ImageWidget::prepareDrawing() {
    const QtPicture* p = picture();
    if (isHidden() && p != nullptr && !image_.Transparent() && !image_.Stretch()) {
        p->prepare(devicePixelRatioF());
    } else {
        drawable();
    }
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

}  // namespace toolkit::qt
