/*
 * Wraps an icon in an engine that offers extra sizes from PNG files beside the icon's own. The
 * wrapping function collects the files that exist for sizes the icon lacks, and the engine merges
 * both lists whenever sizes are asked for. Size queries, pixmaps and painting all go through one
 * choice of size, so they agree on which picture serves a request. Only paths and sizes are kept
 * for the drawn pictures; their pixels are read on each request.
 */
#include "DrawnIconSizes.h"

#include <QDir>
#include <QFileInfo>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <vector>

namespace toolkit::qt {

namespace {

struct DrawnSize {
    QSize size;
    QString file;
};

// The icon's own pictures, held, and the drawn sizes, read when asked for.
class DrawnSizesEngine : public QIconEngine {
  public:
    DrawnSizesEngine(QIcon held, std::vector<DrawnSize> drawn)
        : held_(std::move(held)), drawn_(std::move(drawn)) {}

    // The caller owns the copy. It repeats the list of paths and sizes, not the drawn pixels.
    QIconEngine* clone() const override { return new DrawnSizesEngine(held_, drawn_); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes = held_.availableSizes();
        for (const DrawnSize& d : drawn_) {
            sizes << d.size;
        }
        return sizes;
    }

    // Never promises more than was asked: a 256 picture chosen for a request of 100 reports 100,
    // while a 48 chosen for 64 reports 48. With no sizes at all the result is empty.
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QSize chosen = choose(size, mode, state);
        return chosen.isEmpty() ? QSize() : chosen.boundedTo(size);
    }

    // The picture of the size asked for, else the next larger one scaled down, else the
    // largest.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QSize chosen = choose(size, mode, state);
        if (chosen.isEmpty()) {
            return {};
        }
        QPixmap picture;
        // Drawn sizes are added only where the icon has none of that size, so a match here cannot
        // hide one of the icon's own pictures.
        const auto drawn = std::find_if(drawn_.begin(), drawn_.end(),
                                        [&](const DrawnSize& d) { return d.size == chosen; });
        if (drawn != drawn_.end()) {
            QImageReader reader(drawn->file, "png");
            reader.setAutoDetectImageFormat(false);
            picture = QPixmap::fromImage(reader.read());
        } else {
            picture = held_.pixmap(chosen, 1.0, mode, state);
        }
        // Only shrinks. A picture smaller than the request is returned at its own size, and
        // enlarging is left to paint().
        if (picture.width() > size.width() || picture.height() > size.height()) {
            picture = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        return picture;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const QPixmap picture = pixmap(rect.size(), mode, state);
        // Fits the picture into the rectangle, enlarging if need be, and centres it: a 48 by 48
        // picture in a 100 by 60 rectangle is drawn 60 by 60, moved 20 to the right.
        const QSize at = picture.size().scaled(rect.size(), Qt::KeepAspectRatio);
        painter->drawPixmap(
            QRect(rect.topLeft(), at)
                .translated((rect.width() - at.width()) / 2, (rect.height() - at.height()) / 2),
            picture);
    }

    bool isNull() override { return held_.isNull() && drawn_.empty(); }

  private:
    // Takes the narrowest size that covers the request in both directions, else the widest there
    // is. With 16, 32, 64 and 256 on offer, a request of 50 gets 64 and one of 300 gets 256. Empty
    // only when no size is on offer.
    QSize choose(const QSize& size, QIcon::Mode mode, QIcon::State state) {
        QSize larger, largest;
        for (const QSize& s : availableSizes(mode, state)) {
            if (s.width() >= size.width() && s.height() >= size.height() &&
                (larger.isEmpty() || s.width() < larger.width())) {
                larger = s;
            }
            if (largest.isEmpty() || s.width() > largest.width()) {
                largest = s;
            }
        }
        return larger.isEmpty() ? largest : larger;
    }

    QIcon held_;
    std::vector<DrawnSize> drawn_;
};

}  // namespace

// The sizes that the asset generator draws, from the build's one list of them.
constexpr int kDrawnSizes[] = {KIVO_DRAWN_ICON_SIZES};

QIcon withDrawnSizes(const QIcon& icon, const QString& iconFile) {
    const QFileInfo ico(iconFile);
    const QList<QSize> held = icon.availableSizes();
    std::vector<DrawnSize> drawn;
    // Each file looked up by name: listing the folder would look into every embedded file.
    for (const int side : kDrawnSizes) {
        const QString file =
            ico.dir().filePath(QStringLiteral("%1-%2.png").arg(ico.completeBaseName()).arg(side));
        if (!held.contains(QSize(side, side)) && QFileInfo::exists(file)) {
            drawn.push_back({QSize(side, side), file});
        }
    }
    // With nothing to add, the icon goes back as it came, without the extra engine.
    if (drawn.empty()) {
        return icon;
    }
    std::sort(drawn.begin(), drawn.end(), [](const DrawnSize& a, const DrawnSize& b) {
        return a.size.width() < b.size.width();
    });
    return QIcon(new DrawnSizesEngine(icon, std::move(drawn)));  // the icon owns its engine
}

}  // namespace toolkit::qt
