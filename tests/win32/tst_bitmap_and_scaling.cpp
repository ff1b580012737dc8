// The Windows front end's own picture code, which is plain C++: its BMP decoder against Qt's
// reading of the generator's files (and of files it must refuse), and its smooth scaling of a
// keyed picture against the Linux front end's (Qt's smooth scaling of premultiplied pixels).
#include <QFile>
#include <QImage>
#include <QTest>
#include <cstdint>
#include <vector>

#include "Bitmap.h"
#include "Keying.h"
#include "Scaling.h"

using toolkit::win32::decodeBitmap;
using toolkit::win32::readBitmapLayout;

namespace {

const QString kAssets = QStringLiteral(GENERATED_ASSETS);

std::vector<std::uint8_t> fileBytes(const QString& name) {
    QFile file(kAssets + "/" + name);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

std::vector<std::uint32_t> qtPixels(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(argb.constScanLine(y));
        pixels.insert(pixels.end(), line, line + argb.width());
    }
    return pixels;
}

void putLittle(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

}  // namespace

class BitmapAndScaling : public QObject {
    Q_OBJECT

  private slots:
    void decodesAsQtReadsTheFile_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"Image1.bmp", "Image10.bmp", "Bax1.bmp", "Zorp1.bmp"}) {
            QTest::newRow(name) << QString::fromLatin1(name);
        }
    }
    void decodesAsQtReadsTheFile() {
        QFETCH(QString, name);
        const auto bytes = fileBytes(name);
        const auto layout = readBitmapLayout(bytes);
        QVERIFY(layout);
        const QImage qt(kAssets + "/" + name);
        QCOMPARE(layout->width, qt.width());
        QCOMPARE(layout->height, qt.height());
        QVERIFY(decodeBitmap(bytes, *layout) == qtPixels(qt));
    }

    void decodesRowsStoredFromTheTop() {
        auto bytes = fileBytes("Zorp1.bmp");
        const auto layout = readBitmapLayout(bytes);
        QVERIFY(layout);
        // The same pixels with the rows in the other order and a negative height.
        std::vector<std::uint8_t> flipped = bytes;
        for (int y = 0; y < layout->height; ++y) {
            std::copy_n(bytes.begin() +
                            static_cast<std::ptrdiff_t>(layout->pixelOffset + y * layout->stride),
                        layout->stride,
                        flipped.begin() +
                            static_cast<std::ptrdiff_t>(layout->pixelOffset +
                                                        (layout->height - 1 - y) * layout->stride));
        }
        putLittle(flipped, 22, static_cast<std::uint32_t>(-layout->height));
        const auto topDown = readBitmapLayout(flipped);
        QVERIFY(topDown && topDown->topDown);
        QVERIFY(decodeBitmap(flipped, *topDown) == decodeBitmap(bytes, *layout));
    }

    // Files whose pixels it cannot read, or would read beyond the file's end.
    void refusesWhatItCannotRead_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("keep");     // bytes kept; 0: all
        QTest::addColumn<int>("patchAt");  // -1: none
        QTest::addColumn<quint32>("patchValue");
        QTest::newRow("no magic") << "Bax1.bmp" << 0 << 0 << quint32(0x4d42ffff);
        QTest::newRow("headers only") << "Bax1.bmp" << 54 << -1 << quint32(0);
        QTest::newRow("palette cut") << "Bax1.bmp" << 54 + 200 << -1 << quint32(0);
        QTest::newRow("last row cut") << "Bax1.bmp" << -1 << -1 << quint32(0);
        QTest::newRow("24-bit row cut") << "Zorp1.bmp" << -1 << -1 << quint32(0);
        QTest::newRow("run-length coded") << "Bax1.bmp" << 0 << 30 << quint32(1);
        QTest::newRow("no width") << "Bax1.bmp" << 0 << 18 << quint32(0);
        QTest::newRow("pixels beyond the end") << "Bax1.bmp" << 0 << 10 << quint32(0x7fffffff);
    }
    void refusesWhatItCannotRead() {
        QFETCH(QString, file);
        QFETCH(int, keep);
        QFETCH(int, patchAt);
        QFETCH(quint32, patchValue);
        auto bytes = fileBytes(file);
        if (keep < 0) {
            bytes.pop_back();
        } else if (keep > 0) {
            bytes.resize(static_cast<std::size_t>(keep));
        }
        if (patchAt >= 0) {
            putLittle(bytes, static_cast<std::size_t>(patchAt), patchValue);
        }
        QVERIFY(!readBitmapLayout(bytes));
    }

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
