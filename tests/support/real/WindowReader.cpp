#include "WindowReader.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "EmbeddedFont.h"
#include "Fonts.h"
#include "Play.h"
#include "RealGame.h"

namespace {

constexpr int kSearched = 500;  // counts searched above the starting point
const QColor kBlue(0, 0, 255);

// The labels' boxes. Label1's box overlaps Label2's first row, so each text is compared on
// the 26 rows that are its own.
const QRect kHitText(30, 200, 355, 26);
const QRect kMissText(30, 227, 347, 26);
constexpr int kMissTopRow = 1;

}  // namespace

WindowReader::WindowReader(const QString& windowId) : window_(windowId.toULong()) {
    for (int n = 1; n <= 18; ++n) {
        frames_[static_cast<std::size_t>(n - 1)] =
            QImage(QStringLiteral(":/assets/Image%1.bmp").arg(n))
                .convertToFormat(QImage::Format_RGB32);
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
    const QRect box = hitText ? kHitText : kMissText;
    const QImage seen = shot.copy(box);
    for (int n = std::max(from, 0); n < std::max(from, 0) + kSearched; ++n) {
        QImage& drawn = renderings_[{hitText, n}];
        if (drawn.isNull()) {
            // As the window's labels draw: the game's font at 20 pixels, white, from the top
            // left.
            const int top = hitText ? 0 : kMissTopRow;
            QImage label(box.width(), 27, QImage::Format_RGB32);
            label.fill(kBlue);
            QPainter p(&label);
            p.setFont(toolkit::qt::qtFont(sansFont(20)));
            p.setPen(Qt::white);
            p.drawText(label.rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                       hitText ? QStringLiteral("Вы разможили бошку - %1 Дрымбасо").arg(n)
                               : QStringLiteral("Вы пожалели - %1 Дрымбасо").arg(n));
            p.end();
            drawn = label.copy(0, top, box.width(), box.height());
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
    for (int n = 1; n <= 18; ++n) {
        if (frames_[static_cast<std::size_t>(n - 1)].copy(inFrame) == seen) {
            return n;
        }
    }
    return 0;
}
