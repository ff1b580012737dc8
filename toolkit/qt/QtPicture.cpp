#include "QtPicture.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <string>

#include "PictureSets.h"

namespace toolkit::qt {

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

void QtPicture::take(QImage&& image) const {
    pending_ = false;
    headerRead_ = true;
    compact_ = QImage();
    pixmap_ = QPixmap();
    if (image.isNull()) {
        size_ = {};
        return;
    }
    size_ = image.size();
    imageFormat_ = image.format();
    keyColour_ = keyColourOf(image);
    if (image.format() == QImage::Format_Indexed8) {
        alpha_ = image.hasAlphaChannel();  // from its colours, as the pixmap's would be
        compact_ = std::move(image);       // a quarter of the screen's format
        return;
    }
    pixmap_ = QPixmap::fromImage(std::move(image));  // converts in place where it can
    pixmap_.setDevicePixelRatio(ratio_);             // the only reference: no copy
    alpha_ = pixmap_.hasAlpha();
}

void QtPicture::decodeNow() const {
    take(readFile());
}

QImage QtPicture::readFile() const {
    return path_.isEmpty() ? QImage() : FormatReader(path_, format_).reader.read();
}

QtPicture::QtPicture(const QImage& image) {
    take(QImage(image));
}

QtPicture::QtPicture(const QString& path, Decode when, qreal ratio)
    : path_(path),
      format_(QFileInfo(path).suffix().toLower().toLatin1()),
      pending_(true),
      ratio_(ratio) {
    if (when == Decode::Now) {
        decodeNow();
    } else {
        headerRead_ = false;
    }
}

void QtPicture::readHeader() const {
    headerRead_ = true;
    FormatReader r(path_, format_);
    size_ = r.reader.canRead() ? r.reader.size() : QSize();
    imageFormat_ = r.reader.imageFormat();
}

void QtPicture::readHeaderIfNeeded() const {
    if (!headerRead_) {
        readHeader();
    }
}

void QtPicture::decodeIfPending() const {
    if (pending_) {
        decodeNow();
    }
}

QSize QtPicture::size() const {
    readHeaderIfNeeded();
    return size_;
}

const QPixmap& QtPicture::pixmap() const {
    decodeIfPending();
    if (!compact_.isNull()) {
        pixmap_ = QPixmap::fromImage(compact_);
        pixmap_.setDevicePixelRatio(ratio_);
        compact_ = QImage();
    }
    return pixmap_;
}

void QtPicture::prepare(qreal ratio) const {
    const QtPicture& source = inSet(core::pictureSetFor(ratio));
    source.decodeIfPending();
    if (source.size() != (QSizeF(size()) * std::min(ratio, source.ratio())).toSize()) {
        atRatio(ratio);
    }
}

QRgb QtPicture::keyColourOf(const QImage& image) {
    return image.isNull() ? 0 : image.pixel(0, image.height() - 1);
}

QRgb QtPicture::keyColour() const {
    decodeIfPending();
    return keyColour_;
}

void QtPicture::dropPixels() const {
    if (!path_.isEmpty() && !pending_) {
        pixmap_ = QPixmap();
        compact_ = QImage();
        pending_ = true;
    }
}

const QtPicture& QtPicture::inSet(int set) const {
    if (set <= 1 || path_.isEmpty()) {
        return *this;
    }
    set = std::min(set, 3);
    const auto i = static_cast<std::size_t>(set - 2);
    if (!setsLookedFor_[i]) {
        setsLookedFor_[i] = true;
        const QString path =
            QString::fromStdString(core::pictureFileInSet(path_.toStdString(), set));
        if (QFileInfo::exists(path)) {
            sets_[i] = std::make_unique<QtPicture>(path, Decode::OnFirstUse, set);
        }
    }
    return sets_[i] ? *sets_[i] : *this;
}

const QPixmap& QtPicture::atRatio(qreal ratio) const {
    const QtPicture& source = inSet(core::pictureSetFor(ratio));
    const QPixmap& pixels = source.pixmap();
    const qreal drawnFor = std::min(ratio, source.ratio());
    const QSize device = (QSizeF(size()) * drawnFor).toSize();
    if (pixels.isNull() || pixels.size() == device) {
        return pixels;
    }
    if (scaled_.isNull() || scaledFor_ != ratio) {
        QImage image =
            pixels.toImage().scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        image.setDevicePixelRatio(drawnFor);
        scaled_ = QPixmap::fromImage(std::move(image));
        scaledFor_ = ratio;
        source.dropPixels();  // only the scaled copy is drawn
    }
    return scaled_;
}

bool QtPicture::hasAlpha() const {
    readHeaderIfNeeded();
    if (decoded()) {
        return alpha_;
    }
    // The header's format; a picture without an alpha channel becomes an opaque pixmap.
    return QImage(1, 1, imageFormat_).hasAlphaChannel();
}

}  // namespace toolkit::qt

namespace toolkit::frontend {

// Decoded when first drawn or looked at, or once the first frame is up, whichever is first.
std::shared_ptr<PictureData> openPicture(std::string_view name) {
    const QString path = QStringLiteral(":/assets/") +
                         QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    if (!QFileInfo::exists(path)) {
        return nullptr;
    }
    return std::make_shared<qt::QtPicture>(path, qt::QtPicture::Decode::OnFirstUse);
}

}  // namespace toolkit::frontend
