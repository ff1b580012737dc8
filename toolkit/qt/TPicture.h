#pragma once

#include <QImage>
#include <QPixmap>
#include <QRgb>
#include <QString>
#include <memory>

namespace toolkit {

// A decoded picture, held in the screen's pixel format so that drawing it costs no
// conversion. Copies share the pixels (one block of pixels, however many copies): assigning
// a picture copies it whole and never changes the source.
//
// A picture read from a file may wait to be decoded: its size and whether it has alpha come
// from the file's header, its pixels, each when first asked for, so that a window shows its
// first frame without decoding pictures that frame does not show.
class TPicture {
  public:
    enum class Decode { Now, OnFirstUse };

    TPicture() = default;
    explicit TPicture(const QImage& image);

    // Reads a bitmap file (usually from the program's embedded resources), with the reader of
    // its suffix's format alone. Returns an empty picture if the file is missing or not a
    // picture of that format.
    static TPicture fromFile(const QString& path, Decode when = Decode::Now);

    bool isEmpty() const { return size().isEmpty(); }
    QSize size() const;
    bool hasAlpha() const;
    const QPixmap& pixmap() const;

    // The colour of the bottom-left pixel, which a transparent picture leaves undrawn.
    QRgb keyColour() const;

    // Decodes the pixels now if they are still waiting.
    void decode() const { pixmap(); }
    bool decoded() const { return !pixels_ || !pixels_->pending; }
    // Lets go of the decoded pixels of a picture read from a file, for all copies: a component
    // that draws only a keyed or scaled copy of them need not keep them too. They are decoded
    // again if used.
    void dropPixels() const;

    // True when both hold the very same pixels (one was copied from the other), or both are
    // empty.
    bool sameAs(const TPicture& other) const {
        return sharesPixelsWith(other) || (isEmpty() && other.isEmpty());
    }
    // True when one was copied from the other; asks nothing of a file.
    bool sharesPixelsWith(const TPicture& other) const { return pixels_ == other.pixels_; }

  private:
    // Shared by all copies; decoding fills it in once for all of them.
    struct Pixels {
        QString path;  // the file read, or empty
        QByteArray format;
        bool pending = false;  // the pixels wait to be decoded from the file
        bool headerRead = true;
        QSize size;
        QImage::Format imageFormat = QImage::Format_Invalid;
        QPixmap pixmap;
        QRgb keyColour = 0;

        void take(QImage&& image);
        void decodeNow();
        void readHeader();
    };
    const Pixels* decodedPixels() const;
    const Pixels* pixelsWithHeader() const;

    std::shared_ptr<Pixels> pixels_;
};

}  // namespace toolkit
