#pragma once

#include <QPixmap>
#include <QRgb>
#include <QString>

namespace toolkit {

// A decoded picture, held in the screen's pixel format so that drawing it costs no
// conversion. Copies share the pixels (Qt's implicit sharing): assigning a picture copies it
// whole and never changes the source.
class TPicture {
  public:
    TPicture() = default;
    explicit TPicture(const QImage& image);

    // Decodes a bitmap file (usually from the program's embedded resources). Returns an empty
    // picture if the file is missing or not a picture.
    static TPicture fromFile(const QString& path);

    bool isEmpty() const { return pixmap_.isNull(); }
    QSize size() const { return pixmap_.size(); }
    const QPixmap& pixmap() const { return pixmap_; }

    // The colour of the bottom-left pixel, which a transparent picture leaves undrawn.
    QRgb keyColour() const { return keyColour_; }

    // True when both hold the very same pixels (one was copied from the other).
    bool sameAs(const TPicture& other) const {
        return pixmap_.cacheKey() == other.pixmap_.cacheKey();
    }

  private:
    QPixmap pixmap_;
    QRgb keyColour_ = 0;
};

}  // namespace toolkit
