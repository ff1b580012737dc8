/*
 * Draws vector art on an enlarged canvas, averages it down to a premultiplied picture, and turns
 * such pictures opaque over a ground colour. Both flatteners share one pixel loop and differ only
 * in the function that mixes a pixel with the ground, either blending soft edges or cutting them
 * at half coverage.
 */
#include "supersample.h"

#include <algorithm>
#include <array>

QImage renderSupersampled(QSize size, int scale, const std::function<void(QPainter&)>& draw) {
    // From here size is in output pixels: 100 x 75 at scale 2 gives a 200 x 150 result and an 800
    // x 600 canvas.
    size *= scale;
    QImage big(size * kSupersample, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the canvas pixels are read.
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(kSupersample * scale, kSupersample * scale);
        draw(p);
    }

    QImage small(size, QImage::Format_ARGB32_Premultiplied);
    constexpr int kCount = kSupersample * kSupersample;
    for (int y = 0; y < size.height(); ++y) {
        auto* dst = reinterpret_cast<QRgb*>(small.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            std::array<int, 4> sum{};
            for (int dy = 0; dy < kSupersample; ++dy) {
                const auto* src =
                    reinterpret_cast<const QRgb*>(big.constScanLine(y * kSupersample + dy));
                for (int dx = 0; dx < kSupersample; ++dx) {
                    const QRgb c = src[x * kSupersample + dx];
                    sum[0] += qRed(c);
                    sum[1] += qGreen(c);
                    sum[2] += qBlue(c);
                    sum[3] += qAlpha(c);
                }
            }
            // Adding half the count rounds to nearest. Premultiplied channels average without
            // alpha weighting.
            dst[x] = qRgba((sum[0] + kCount / 2) / kCount, (sum[1] + kCount / 2) / kCount,
                           (sum[2] + kCount / 2) / kCount, (sum[3] + kCount / 2) / kCount);
        }
    }
    return small;
}

namespace {

template <typename Mix>
QImage flatten(const QImage& premultiplied, Mix mix) {
    QImage out(premultiplied.size(), QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            dst[x] = mix(src[x]);
        }
    }
    return out;
}

}  // namespace

QImage flattenOnto(const QImage& premultiplied, QRgb ground) {
    return flatten(premultiplied, [ground](QRgb c) {
        const int a = qAlpha(c);
        // The source already carries its alpha, so only the ground is weighted; alpha 0 returns
        // the ground exactly.
        auto over = [a](int src, int dst) { return src + (dst * (255 - a) + 127) / 255; };
        return qRgb(over(qRed(c), qRed(ground)), over(qGreen(c), qGreen(ground)),
                    over(qBlue(c), qBlue(ground)));
    });
}

QImage flattenHardEdge(const QImage& premultiplied, QRgb ground) {
    return flatten(premultiplied, [ground](QRgb c) {
        const int a = qAlpha(c);
        // This cut also keeps zero alpha out of the division below.
        if (a < 128) {
            return ground | 0xff000000u;
        }
        // At alpha 128 a stored 64 becomes (16320 + 64) / 128 = 128.
        auto unmultiply = [a](int v) { return std::min(255, (v * 255 + a / 2) / a); };
        const QRgb drawn = qRgb(unmultiply(qRed(c)), unmultiply(qGreen(c)), unmultiply(qBlue(c)));
        if ((drawn & 0xffffffu) != (ground & 0xffffffu)) {
            return drawn;
        }
        // A drawn pixel must never match the key colour, or it would vanish with the ground.
        auto nudge = [](int v) { return v >= 128 ? v - 5 : v + 5; };
        // Moving towards mid-range cannot overflow: (0, 0, 255) becomes (5, 5, 250).
        return qRgb(nudge(qRed(drawn)), nudge(qGreen(drawn)), nudge(qBlue(drawn)));
    });
}
