// The reader of the embedded bitmaps that the Windows and web front ends decode, on the
// generator's own files (read again by Qt for the expected pixels) and on files cut short or
// of kinds it does not read.
#include <QImage>
#include <QTest>
#include <cstdint>
#include <vector>

#include "Bitmap.h"

using toolkit::core::readBitmapLayout;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes readFile(const QString& name) {
    QFile file(QStringLiteral(GENERATED_ASSETS "/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray all = file.readAll();
    return Bytes(all.begin(), all.end());
}

// The pixels, or none when the headers are refused.
std::vector<std::uint32_t> decodeBitmap(const Bytes& file) {
    const auto layout = readBitmapLayout(file);
    return layout ? toolkit::core::decodeBitmap(file, *layout) : std::vector<std::uint32_t>{};
}

void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

// A 24-bit picture of 2 x 2 pixels, rows stored bottom-up, or top-down for a negative height.
Bytes smallBitmap(bool topDown) {
    Bytes b(14 + 40 + 2 * 8, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<std::uint32_t>(b.size()));
    put32(b, 10, 54);
    put32(b, 14, 40);
    put32(b, 18, 2);
    put32(b, 22, topDown ? static_cast<std::uint32_t>(-2) : 2u);
    b[26] = 1;
    b[28] = 24;
    // Stored first: blue, green; then red, white (each pixel B, G, R; rows padded to 8).
    const std::uint8_t rows[2][6] = {{255, 0, 0, 0, 255, 0}, {0, 0, 255, 255, 255, 255}};
    for (int r = 0; r < 2; ++r) {
        for (int i = 0; i < 6; ++i) {
            b[54 + static_cast<std::size_t>(r * 8 + i)] = rows[r][i];
        }
    }
    return b;
}

}  // namespace

class BitmapReader : public QObject {
    Q_OBJECT
  private slots:
    void everyGeneratedPictureReadsAsQtReadsIt_data() {
        QTest::addColumn<QString>("name");
        QStringList names = {"Zorp1.bmp", "Zorp2.bmp", "Zorp1@2x.bmp"};
        for (int i = 1; i <= 18; ++i) {
            names << QStringLiteral("Image%1.bmp").arg(i);
        }
        for (int i = 1; i <= 10; ++i) {
            names << QStringLiteral("Bax%1.bmp").arg(i);
        }
        for (const QString& name : names) {
            QTest::newRow(qPrintable(name)) << name;
        }
    }
    void everyGeneratedPictureReadsAsQtReadsIt() {
        QFETCH(QString, name);
        const Bytes file = readFile(name);
        const QImage expected = QImage(QStringLiteral(GENERATED_ASSETS "/") + name)
                                    .convertToFormat(QImage::Format_RGB32);
        QVERIFY(!file.empty() && !expected.isNull());
        const auto size = readBitmapLayout(file);
        QVERIFY(size.has_value());
        QCOMPARE(size->width, expected.width());
        QCOMPARE(size->height, expected.height());
        const std::vector<std::uint32_t> pixels = decodeBitmap(file);
        QCOMPARE(pixels.size(), std::size_t(expected.width()) * std::size_t(expected.height()));
        for (int y = 0; y < expected.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
            for (int x = 0; x < expected.width(); ++x) {
                const std::uint32_t got =
                    pixels[std::size_t(y) * std::size_t(expected.width()) + std::size_t(x)];
                if (got != (row[x] | 0xff000000u)) {
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2 is %3, not %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(got, 8, 16)
                                         .arg(row[x], 8, 16)));
                }
            }
        }
    }

    void rowsStoredEitherWayComeOutFromTheTop() {
        for (const bool topDown : {false, true}) {
            const std::vector<std::uint32_t> pixels = decodeBitmap(smallBitmap(topDown));
            const std::vector<std::uint32_t> stored = {0xff0000ffu, 0xff00ff00u, 0xffff0000u,
                                                       0xffffffffu};
            const std::vector<std::uint32_t> fromTheTop =
                topDown ? stored
                        : std::vector<std::uint32_t>{stored[2], stored[3], stored[0], stored[1]};
            QCOMPARE(pixels, fromTheTop);
        }
    }

    // Every prefix of a real file shorter than the whole is refused, and so is each kind of
    // file the reader does not take.
    void filesCutShortOrOfOtherKindsAreNoPictures() {
        const Bytes image = readFile(QStringLiteral("Image1.bmp"));
        QVERIFY(!image.empty());
        for (std::size_t length = 0; length < image.size(); length += 97) {
            const Bytes cut(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(length));
            QVERIFY2(!readBitmapLayout(cut) && decodeBitmap(cut).empty(),
                     qPrintable(QStringLiteral("%1 bytes").arg(length)));
        }
        for (const char* name : {"Image1.bmp", "Zorp1.bmp"}) {  // 8 and 24 bits per pixel
            const Bytes whole = readFile(QString::fromLatin1(name));
            const Bytes last(whole.begin(), whole.end() - 1);
            QVERIFY2(readBitmapLayout(whole) && !readBitmapLayout(last), name);
        }

        const auto changed = [&](std::size_t at, std::uint32_t value) {
            Bytes b = smallBitmap(false);
            put32(b, at, value);
            return b;
        };
        QVERIFY(readBitmapLayout(smallBitmap(false)));
        QVERIFY(!readBitmapLayout(changed(30, 1)));  // run-length compressed
        Bytes sixteenBits = smallBitmap(false);
        sixteenBits[28] = 16;
        QVERIFY(!readBitmapLayout(sixteenBits));
        QVERIFY(!readBitmapLayout(changed(18, 0)));         // no width
        QVERIFY(!readBitmapLayout(changed(22, 0)));         // no height
        QVERIFY(!readBitmapLayout(changed(18, 1000)));      // more pixels than the file holds
        QVERIFY(!readBitmapLayout(changed(18, 1u << 30)));  // a width no file holds
        QVERIFY(!readBitmapLayout(changed(10, 1u << 31)));  // pixels beyond the end
        // Heights beyond the largest side, either way up; the most negative one has no
        // positive counterpart in 32 bits.
        for (const std::uint32_t height : {0x80000000u, 0x7fffffffu, 0xffff7fffu, 0x8001u}) {
            QVERIFY2(!readBitmapLayout(changed(22, height)),
                     qPrintable(QString::number(height, 16)));
        }
        Bytes notABitmap = smallBitmap(false);
        notABitmap[0] = 'P';
        QVERIFY(!readBitmapLayout(notABitmap));
    }
};

QTEST_APPLESS_MAIN(BitmapReader)
#include "tst_bitmap.moc"
