#include "TPicture.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace toolkit {

namespace {

// A reader for the one format the file's suffix names: Qt then neither probes the file's
// contents nor loads the image-format plugins of other formats to ask them. A file that
// cannot be opened leaves the reader without a device, which reads nothing.
struct FormatReader {
    QFile file;
    QImageReader reader;

    FormatReader(const QString& path, const QByteArray& format) : file(path) {
        if (file.open(QIODevice::ReadOnly)) {
            reader.setDevice(&file);
        }
        reader.setFormat(format);
        reader.setAutoDetectImageFormat(false);
    }
};

}  // namespace

void TPicture::Pixels::take(QImage&& image) {
    pending = false;
    headerRead = true;
    if (image.isNull()) {
        size = {};
        return;
    }
    size = image.size();
    imageFormat = image.format();
    keyColour = image.pixel(0, image.height() - 1);
    pixmap = QPixmap::fromImage(std::move(image));  // converts in place where it can
}

void TPicture::Pixels::decodeNow() {
    take(FormatReader(path, format).reader.read());
}

TPicture::TPicture(const QImage& image) : pixels_(std::make_shared<Pixels>()) {
    pixels_->take(QImage(image));
}

void TPicture::Pixels::readHeader() {
    headerRead = true;
    FormatReader r(path, format);
    size = r.reader.canRead() ? r.reader.size() : QSize();
    imageFormat = r.reader.imageFormat();
}

TPicture TPicture::fromFile(const QString& path, Decode when) {
    TPicture picture;
    picture.pixels_ = std::make_shared<Pixels>();
    Pixels& p = *picture.pixels_;
    p.path = path;
    p.pending = true;
    p.format = QFileInfo(path).suffix().toLower().toLatin1();
    if (when == Decode::Now) {
        p.decodeNow();
    } else {
        p.headerRead = false;
    }
    return picture;
}

const TPicture::Pixels* TPicture::pixelsWithHeader() const {
    if (pixels_ && !pixels_->headerRead) {
        pixels_->readHeader();
    }
    return pixels_.get();
}

QSize TPicture::size() const {
    const Pixels* p = pixelsWithHeader();
    return p ? p->size : QSize();
}

const TPicture::Pixels* TPicture::decodedPixels() const {
    if (pixels_ && pixels_->pending) {
        pixels_->decodeNow();
    }
    return pixels_.get();
}

const QPixmap& TPicture::pixmap() const {
    static const QPixmap none;
    const Pixels* p = decodedPixels();
    return p ? p->pixmap : none;
}

QRgb TPicture::keyColour() const {
    const Pixels* p = decodedPixels();
    return p ? p->keyColour : 0;
}

void TPicture::dropPixels() const {
    if (pixels_ && !pixels_->path.isEmpty() && !pixels_->pending) {
        pixels_->pixmap = QPixmap();
        pixels_->pending = true;
    }
}

bool TPicture::hasAlpha() const {
    if (!pixelsWithHeader()) {
        return false;
    }
    if (decoded()) {
        return pixels_->pixmap.hasAlpha();
    }
    // The header's format; a picture without an alpha channel becomes an opaque pixmap.
    return QImage(1, 1, pixels_->imageFormat).hasAlphaChannel();
}

}  // namespace toolkit
