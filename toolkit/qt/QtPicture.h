#pragma once

#include <QImage>
#include <QPixmap>
#include <QRgb>
#include <QString>
#include <algorithm>
#include <array>
#include <memory>

#include "FrontEnd.h"

namespace toolkit::qt {

// A picture's pixels as Qt holds them: decoded in the screen's pixel format so that drawing
// them costs no conversion. Every copy of a TPicture shares one.
//
// Pixels of 8-bit colour stay in that form, a quarter of the screen's, until first drawn: a
// picture kept for later (a frame of the shot) holds no more than its file until then.
//
// A picture read from a file may wait to be decoded: its size and whether it has alpha come
// from the file's header, its pixels, each when first asked for, so that a window shows its
// first frame without decoding pictures that frame does not show.
//
// An embedded picture is drawn for screens scaled by 2 and 3 too, in files beside it; those are
// opened only when a screen's scale asks for them, and decoded only when drawn.
class QtPicture : public PictureData {
  public:
    enum class Decode { Now, OnFirstUse };

    explicit QtPicture(const QImage& image);
    // Reads a bitmap file (usually from the program's embedded resources), with the reader of
    // its suffix's format alone. Empty if the file is missing or not a picture of that format.
    // A file drawn for a screen scale above 1 gives pixels of that device pixel ratio.
    QtPicture(const QString& path, Decode when, qreal ratio = 1.0);

    // 0 for a picture that could not be read.
    int width() const override { return std::max(0, size().width()); }
    int height() const override { return std::max(0, size().height()); }
    bool isEmpty() const { return size().isEmpty(); }
    QSize size() const;
    bool hasAlpha() const;
    const QPixmap& pixmap() const;

    // The colour of the bottom-left pixel, which a transparent picture leaves undrawn.
    QRgb keyColour() const;
    // The key colour of a picture's pixels: its bottom-left pixel's.
    static QRgb keyColourOf(const QImage& image);

    // The pixels read afresh from the picture's file, in the file's own format, leaving the
    // picture as it is; a null image for a picture of no file. Safe on any thread.
    QImage readFile() const;

    // Decodes the pixels now if they are still waiting.
    void decode() const { decodeIfPending(); }
    // Decodes the pixels for a device pixel ratio, and scales them where the ratio lies
    // between sets, as atRatio() does; 8-bit ones stay in their form until drawn.
    void prepare(qreal ratio) const;
    bool decoded() const { return !pending_; }

    // The device pixel ratio that the pixels are drawn for: 1, or the set's scale.
    qreal ratio() const { return ratio_; }
    // The same picture drawn for a set of screens (1, 2 or 3): this one for set 1, for a
    // picture of no file, and where the program carries no file of that set.
    const QtPicture& inSet(int set) const;
    // The picture at natural size for a device pixel ratio: its set's pixels where the ratio is
    // the set's (or the program carries no set for it), else the next larger set's smoothly
    // scaled down to the ratio, made once for every copy of the picture.
    const QPixmap& atRatio(qreal ratio) const;

    // Lets go of the decoded pixels of a picture read from a file: a component that draws
    // only a keyed or scaled copy of them need not keep them too. They are decoded again if
    // used.
    void dropPixels() const;

  private:
    void take(QImage&& image) const;
    void decodeNow() const;
    void readHeader() const;
    void readHeaderIfNeeded() const;
    void decodeIfPending() const;

    // Decoding and the header fill these in once, for every copy of the picture.
    QString path_;  // the file read, or empty
    QByteArray format_;
    mutable bool pending_ = false;  // the pixels wait to be decoded from the file
    mutable bool headerRead_ = true;
    mutable QSize size_;
    mutable QImage::Format imageFormat_ = QImage::Format_Invalid;
    mutable QPixmap pixmap_;
    mutable QImage compact_;  // 8-bit pixels not yet drawn, instead of pixmap_
    mutable bool alpha_ = false;
    mutable QRgb keyColour_ = 0;
    qreal ratio_ = 1.0;
    // The sets for 2 and 3, once asked for; null where the program carries none.
    mutable std::array<std::unique_ptr<QtPicture>, 2> sets_;
    mutable std::array<bool, 2> setsLookedFor_{};
    mutable QPixmap scaled_;  // atRatio's scaled copy, for scaledFor_
    mutable qreal scaledFor_ = 0.0;
};

}  // namespace toolkit::qt
