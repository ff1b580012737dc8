// The Windows front end's own picture code, which is plain C++: its smooth scaling of a keyed
// picture against the Linux front end's (Qt's smooth scaling of premultiplied pixels).
#include <QImage>
#include <QTest>
#include <cstdint>
#include <vector>

#include "Keying.h"
#include "Scaling.h"

namespace {

const QString kAssets = QStringLiteral(GENERATED_ASSETS);

std::vector<std::uint32_t> qtPixels(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(argb.constScanLine(y));
        pixels.insert(pixels.end(), line, line + argb.width());
    }
    return pixels;
}

}  // namespace

class BitmapAndScaling : public QObject {
    Q_OBJECT

  private slots:
    // The standing figure keyed and scaled into its box looks as the Linux front end draws it,
    // and its edges blend towards nothing, never towards the white key.
    void scalesTheKeyedFigureAsQtDoes() {
        const QImage figure(kAssets + "/Zorp1.bmp");
        std::vector<std::uint32_t> pixels = qtPixels(figure);
        const toolkit::core::Pixels view{pixels.data(), figure.width(), figure.height(),
                                         figure.width()};
        toolkit::core::keyOut(view, toolkit::core::keyColour(view));
        const auto scaled =
            toolkit::win32::scaleSmoothly(pixels, figure.width(), figure.height(), 201, 233);
        QCOMPARE(scaled.size(), std::size_t{201 * 233});

        QImage keyed(reinterpret_cast<const uchar*>(pixels.data()), figure.width(), figure.height(),
                     QImage::Format_ARGB32_Premultiplied);
        const QImage byQt = keyed.scaled(201, 233, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        long long total = 0;
        int worst = 0;
        for (int y = 0; y < 233; ++y) {
            const auto* theirs = reinterpret_cast<const std::uint32_t*>(byQt.constScanLine(y));
            for (int x = 0; x < 201; ++x) {
                const std::uint32_t ours = scaled[static_cast<std::size_t>(y * 201 + x)];
                const std::uint32_t alpha = ours >> 24;
                for (int c = 0; c < 32; c += 8) {
                    const int a = static_cast<int>((ours >> c) & 0xffu);
                    const int b = static_cast<int>((theirs[x] >> c) & 0xffu);
                    total += std::abs(a - b);
                    worst = std::max(worst, std::abs(a - b));
                    if (c < 24) {
                        QVERIFY2(static_cast<std::uint32_t>(a) <= alpha, "not premultiplied");
                    }
                }
            }
        }
        const double mean = static_cast<double>(total) / (201.0 * 233.0 * 4.0);
        qInfo("against Qt's smooth scaling: mean difference %.2f, largest %d", mean, worst);
        QVERIFY2(mean < 3.0, qPrintable(QString::number(mean)));
    }
};

QTEST_GUILESS_MAIN(BitmapAndScaling)
#include "tst_bitmap_and_scaling.moc"
