#include "WindowReader.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "EmbeddedFont.h"
#include "Fonts.h"
#include "GameFacts.h"
#include "GeneratedAssets.h"
#include "RealGame.h"

namespace {

constexpr int kSearched = 500;  // counts searched above the starting point

// Each text is compared on the rows that are its own: those of its label's box but the one
// that the other label shares.
QRect ownRows(bool hitText) {
    return hitText ? facts::kHitsTextRows : facts::kMissesTextRows;
}
QRect labelBox(bool hitText) {
    return facts::component(hitText ? QStringLiteral("Label1") : QStringLiteral("Label2")).box;
}

}  // namespace

WindowReader::WindowReader(const QString& windowId) : window_(windowId.toULong()) {
    for (int n = 1; n <= facts::kStorePictures; ++n) {
        frames_[static_cast<std::size_t>(n - 1)] =
            generatedPicture(QStringLiteral("Image%1").arg(n));
    }
}

QImage WindowReader::grab() const {
    return QGuiApplication::primaryScreen()
        ->grabWindow(static_cast<WId>(window_))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

int WindowReader::hits(const QImage& shot, int from) {
    return count(shot, from, true);
}

int WindowReader::misses(const QImage& shot, int from) {
    return count(shot, from, false);
}

int WindowReader::count(const QImage& shot, int from, bool hitText) {
    const QRect box = ownRows(hitText);
    const QImage seen = shot.copy(box);
    for (int n = std::max(from, 0); n < std::max(from, 0) + kSearched; ++n) {
        QImage& drawn = renderings_[{hitText, n}];
        if (drawn.isNull()) {
            // As the window's labels draw: the game's font at its label size, white, from the
            // top left.
            const QRect whole = labelBox(hitText);
            QImage label(whole.size(), QImage::Format_RGB32);
            label.fill(QColor::fromRgb(facts::kWindowColour));
            QPainter p(&label);
            p.setFont(toolkit::qt::qtFont(sansFont(facts::kLabelFontPixels)));
            p.setPen(Qt::white);
            p.drawText(label.rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                       (hitText ? facts::kHitsText : facts::kMissesText).arg(n));
            p.end();
            drawn = label.copy(box.translated(-whole.topLeft()));
        }
        if (drawn == seen) {
            return n;
        }
    }
    return -1;
}

int WindowReader::frame(const QImage& shot, int k) const {
    // The middle of the slot, which no other slot overlaps.
    const QRect middle = RealGame::slotBox(k).adjusted(10, 5, -10, -5);
    const QImage seen = shot.copy(middle);
    const QRect inFrame = middle.translated(-RealGame::slotBox(k).topLeft());
    for (int n = 1; n <= facts::kStorePictures; ++n) {
        if (frames_[static_cast<std::size_t>(n - 1)].copy(inFrame) == seen) {
            return n;
        }
    }
    return 0;
}
