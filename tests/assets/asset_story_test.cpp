// The frames tell their story in order, at every scale: the head rises, bursts red and fades
// away; the gun flashes only when it fires.

#include <QTest>
#include <algorithm>

#include "asset_bytes.h"

namespace {

// Loads frames as RGB32, reduces each to a count or sum over its pixels, and checks how that
// number changes along the sequence. Image1 stands for the empty water: the head is whatever
// differs from it, and the fading stain must stay redder than it. Image2 to Image9 are the rise,
// Image10 to Image12 the burst and Image13 to Image18 the fade. Colour limits are the same at all
// scales, while limits on areas and positions grow with the scale.
QImage frame(const QString& stem, int i, int scale) {
    return loadAsset(scaledName(QStringLiteral("%1%2.bmp").arg(stem).arg(i), scale))
        .convertToFormat(QImage::Format_RGB32);
}

void addScaleRows() {
    QTest::addColumn<int>("scale");
    for (const int scale : kScales) {
        QTest::newRow(qPrintable(QStringLiteral("%1x").arg(scale))) << scale;
    }
}

// Sums the differences of the three channels, from 0 to 765. The limit of 60 used on it is passed
// by more than 20 per channel on average.
int distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

// Pixels where the frame shows something other than the empty pond.
int headArea(const QImage& image, const QImage& water) {
    int area = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The comparison adds 0 or 1. The water is read at the frame's own coordinates, so
            // both images must have the same size.
            area += distance(image.pixel(x, y), water.pixel(x, y)) > 60;
        }
    }
    return area;
}

// Blood-red pixels: strongly red, brighter than the mouth and the shaded skin.
int redArea(const QImage& image) {
    int area = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // Red must also lead the stronger of the other two channels: (200, 90, 60) counts with
            // a lead of 110, (200, 120, 60) does not with 80.
            area += qRed(c) > 150 && qRed(c) - std::max(qGreen(c), qBlue(c)) > 90;
        }
    }
    return area;
}

// How much red shows in total beyond the water's own tint.
double redness(const QImage& image) {
    double sum = 0.0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // The 76 offsets the water's lack of red, and the clamp keeps a very blue pixel from
            // cancelling red elsewhere: (20, 100, 140) gives 20 - 120 + 76 = -24, counted as 0.
            sum += std::max(0, qRed(c) - (qGreen(c) + qBlue(c)) / 2 + 76);
        }
    }
    return sum;
}

// Counts bright yellow to orange pixels; the upper limit on blue keeps white out.
int flashPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            count += qRed(c) >= 248 && qGreen(c) >= 200 && qBlue(c) <= 200;
        }
    }
    return count;
}

}  // namespace

class AssetStory : public QObject {
    Q_OBJECT

  private slots:
    void headShowsMoreOfItselfInEachRisingFrame_data() { addScaleRows(); }
    void headShowsMoreOfItselfInEachRisingFrame();
    void headRisesStraightUpInTheMiddle_data() { addScaleRows(); }
    void headRisesStraightUpInTheMiddle();
    void burstGrowsRedThenTheStainFades_data() { addScaleRows(); }
    void burstGrowsRedThenTheStainFades();
    void muzzleFlashShowsOnlyWhenFiring_data();
    void muzzleFlashShowsOnlyWhenFiring();
};

void AssetStory::headShowsMoreOfItselfInEachRisingFrame() {
    QFETCH(int, scale);
    const QImage water = frame(QStringLiteral("Image"), 1, scale);
    const int frameArea = water.width() * water.height();
    QCOMPARE(frameArea, 100 * 75 * scale * scale);
    // Starting from 0 means that Image2 must already show some of the head.
    int previous = 0;
    for (int i = 2; i <= 9; ++i) {
        const int area = headArea(frame(QStringLiteral("Image"), i, scale), water);
        QVERIFY2(area > previous,
                 qPrintable(QStringLiteral("Image%1: %2 after %3").arg(i).arg(area).arg(previous)));
        previous = area;
    }
    // The whole head is a good part of the frame, yet leaves water around it.
    QVERIFY2(previous > frameArea / 6 && previous < frameArea / 2,
             qPrintable(QString::number(previous)));
}

void AssetStory::headRisesStraightUpInTheMiddle() {
    QFETCH(int, scale);
    const QImage water = frame(QStringLiteral("Image"), 1, scale);
    const int w = water.width();
    const int h = water.height();
    // Starts one past the last row, so the first frame passes with a head that shows anywhere.
    int previousTop = h;
    for (int i = 2; i <= 9; ++i) {
        const QImage image = frame(QStringLiteral("Image"), i, scale);
        int top = h;
        long sumX = 0;
        int count = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (distance(image.pixel(x, y), water.pixel(x, y)) > 60) {
                    top = std::min(top, y);
                    sumX += x;
                    ++count;
                }
            }
        }
        // Also guards the division by count below.
        QVERIFY(count > 0);
        QVERIFY2(top < previousTop, qPrintable(QStringLiteral("Image%1 top %2").arg(i).arg(top)));
        // The mean column must lie near the centre of the pixel indices: at 1x that is 49.5, so
        // means between 45.5 and 53.5 pass.
        QVERIFY2(std::abs(double(sumX) / count - (w - 1) / 2.0) < 4.0 * scale,
                 qPrintable(QString::number(i)));
        previousTop = top;
    }
}

void AssetStory::burstGrowsRedThenTheStainFades() {
    QFETCH(int, scale);
    // The last rising frame has no blood-red pixel, so what redArea finds from Image10 on is the
    // burst alone.
    QCOMPARE(redArea(frame(QStringLiteral("Image"), 9, scale)), 0);
    int previousArea = 0;
    for (int i = 10; i <= 12; ++i) {
        const int area = redArea(frame(QStringLiteral("Image"), i, scale));
        QVERIFY2(area > previousArea, qPrintable(QStringLiteral("Image%1: %2").arg(i).arg(area)));
        previousArea = area;
    }
    const double water = redness(frame(QStringLiteral("Image"), 1, scale));
    // The fade is measured by redness because it still follows a stain too pale for redArea. It
    // starts from Image12, so Image13 must already be paler.
    double previous = redness(frame(QStringLiteral("Image"), 12, scale));
    for (int i = 13; i <= 18; ++i) {
        const double r = redness(frame(QStringLiteral("Image"), i, scale));
        QVERIFY2(r < previous,
                 qPrintable(QStringLiteral("Image%1: %2 after %3").arg(i).arg(r).arg(previous)));
        previous = r;
    }
    // Faded, but the last trace still tints the water.
    QVERIFY2(previous > water, qPrintable(QStringLiteral("%1 vs %2").arg(previous).arg(water)));
}

void AssetStory::muzzleFlashShowsOnlyWhenFiring_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("firing");
    for (const int scale : kScales) {
        for (int i = 1; i <= 10; ++i) {
            // Only frames 2 and 3 are expected to flash.
            QTest::newRow(qPrintable(scaledName(QStringLiteral("Bax%1.bmp").arg(i), scale)))
                << i << scale << (i == 2 || i == 3);
        }
    }
}

void AssetStory::muzzleFlashShowsOnlyWhenFiring() {
    QFETCH(int, index);
    QFETCH(int, scale);
    QFETCH(bool, firing);
    const int bright = flashPixels(frame(QStringLiteral("Bax"), index, scale));
    if (firing) {
        // The limit grows with the pixel count: 40 at 1x, 160 at 2x. Frames that do not fire must
        // have no such pixel at all.
        QVERIFY2(bright > 40 * scale * scale, qPrintable(QString::number(bright)));
    } else {
        QCOMPARE(bright, 0);
    }
}

QTEST_GUILESS_MAIN(AssetStory)
#include "asset_story_test.moc"
