// Each larger picture is the 1x picture of the same name drawn with more pixels: averaged down
// to 1x it matches the 1x picture pixel by pixel, closely enough that the picture before or
// after it in its story, or the 1x picture moved by one pixel, does not match.

#include <QTest>
#include <algorithm>

#include "asset_bytes.h"

namespace {

// A pixel matches when no channel is farther off than this.
constexpr int kTolerance = 32;
// The share of pixels allowed beyond it: on the figure's edge each pixel is either ground or
// figure at every scale, so there an average of both may meet a pixel that is one of them.
constexpr double kOutlierShare = 0.01;
// And the average channel distance allowed over the whole picture.
constexpr double kMeanTolerance = 1.4;

struct Match {
    double mean = 0.0;
    double outliers = 0.0;

    bool close() const { return mean <= kMeanTolerance && outliers <= kOutlierShare; }
    QString text() const {
        return QStringLiteral("mean distance %1, %2% of pixels beyond %3")
            .arg(mean, 0, 'f', 2)
            .arg(outliers * 100, 0, 'f', 2)
            .arg(kTolerance);
    }
};

QImage rgb(const QString& name) {
    return loadAsset(name).convertToFormat(QImage::Format_RGB32);
}

// Each pixel the exact average of its scale x scale block.
QImage averageDown(const QImage& image, int scale) {
    QImage out(image.size() / scale, QImage::Format_RGB32);
    const int count = scale * scale;
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            int r = 0;
            int g = 0;
            int b = 0;
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    const QRgb c = image.pixel(x * scale + dx, y * scale + dy);
                    r += qRed(c);
                    g += qGreen(c);
                    b += qBlue(c);
                }
            }
            out.setPixel(
                x, y,
                qRgb((r + count / 2) / count, (g + count / 2) / count, (b + count / 2) / count));
        }
    }
    return out;
}

// Compares `image` with `reference` moved by `shift`, over the pixels both cover.
Match compare(const QImage& image, const QImage& reference, QPoint shift = {}) {
    double sum = 0.0;
    int outliers = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QPoint from = QPoint(x, y) - shift;
            if (!reference.rect().contains(from)) {
                continue;
            }
            const QRgb a = image.pixel(x, y);
            const QRgb b = reference.pixel(from);
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))});
            sum += d;
            outliers += d > kTolerance;
            ++count;
        }
    }
    return {sum / count, double(outliers) / count};
}

}  // namespace

class AssetScales : public QObject {
    Q_OBJECT

  private slots:
    void largerPictureShowsItsOneXPicture_data();
    void largerPictureShowsItsOneXPicture();
};

void AssetScales::largerPictureShowsItsOneXPicture_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("neighbour");  // the next picture of the story, or the one before
    QTest::addColumn<int>("scale");
    const struct {
        const char* stem;
        int count;
    } sequences[] = {{"Image", 18}, {"Bax", 10}, {"Zorp", 2}};
    for (const int scale : {2, 3}) {
        for (const auto& sequence : sequences) {
            for (int i = 1; i <= sequence.count; ++i) {
                const int other = i < sequence.count ? i + 1 : i - 1;
                const QString name = QStringLiteral("%1%2.bmp").arg(sequence.stem).arg(i);
                QTest::newRow(qPrintable(scaledName(name, scale)))
                    << name << QStringLiteral("%1%2.bmp").arg(sequence.stem).arg(other) << scale;
            }
        }
    }
}

void AssetScales::largerPictureShowsItsOneXPicture() {
    QFETCH(QString, name);
    QFETCH(QString, neighbour);
    QFETCH(int, scale);
    const QImage small = loadAsset(name);
    const QImage large = loadAsset(scaledName(name, scale));
    QVERIFY2(!small.isNull() && !large.isNull(), qPrintable(name));
    QCOMPARE(large.size(), small.size() * scale);
    QCOMPARE(large.format(), small.format());
    QCOMPARE(large.colorCount(), small.colorCount());

    const QImage down = averageDown(large.convertToFormat(QImage::Format_RGB32), scale);
    const QImage reference = small.convertToFormat(QImage::Format_RGB32);
    const Match same = compare(down, reference);
    QVERIFY2(same.close(), qPrintable(same.text()));

    // The same tolerance tells this picture from its neighbour and from itself moved by a pixel.
    const Match other = compare(down, rgb(neighbour));
    QVERIFY2(!other.close(), qPrintable(neighbour + ": " + other.text()));
    for (const QPoint shift : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
        const Match moved = compare(down, reference, shift);
        QVERIFY2(!moved.close(),
                 qPrintable(QStringLiteral("moved by %1,%2: ").arg(shift.x()).arg(shift.y()) +
                            moved.text()));
    }
}

QTEST_GUILESS_MAIN(AssetScales)
#include "asset_scales_test.moc"
