#pragma once

#include <QImage>
#include <QList>
#include <span>

// A 256-colour palette chosen from the colours a set of frames actually uses, so that one
// sequence shares one table. Pinned colours are kept exactly (e.g. a ground that must match
// the window) and take over colours within a few levels of them. Frames are mapped to their
// nearest entry without dithering.
class Palette {
  public:
    static constexpr int kSize = 256;

    Palette(std::span<const QImage> frames, std::span<const QRgb> pinned);

    // The frame as Format_Indexed8 carrying this palette as its 256-entry colour table.
    QImage quantise(const QImage& frame) const;


  private:
    int nearest(QRgb colour) const;

    QList<QRgb> colours_;
    int pinnedCount_ = 0;
};
