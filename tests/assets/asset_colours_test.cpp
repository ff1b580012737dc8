// The colours the game relies on, at every scale: the shot ground melts into the window blue,
// the figure's ground keys out cleanly, the pond is the game's water blue.

#include <QTest>
#include <algorithm>
#include <map>
#include <vector>

#include "asset_bytes.h"

namespace {

// Written with full alpha, because at() forces alpha to ff and the comparisons cover all 32 bits.
constexpr QRgb kShotGround = 0xff0000ffu;
constexpr QRgb kWhite = 0xffffffffu;

// QImage::pixel looks an indexed pixel up in the colour table. Forcing the alpha keeps a picture's
// own alpha from deciding any comparison.
QRgb at(const QImage& image, int x, int y) {
    return image.pixel(x, y) | 0xff000000u;
}

// Largest per-channel difference.
int channelDistance(QRgb a, QRgb b) {
    // The differences are not summed: (51, 102, 153) against (54, 100, 153) gives 3, not 5. Alpha
    // is ignored.
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// Rows for each of the given 1x names at each scale: columns name (of the scaled file), scale.
void addScaledRows(const QStringList& names) {
    // Qt Test needs the columns declared before the first row. Each row bears the scaled file's
    // name, so a failure tells which picture broke; ten names at three scales make 30 rows.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("scale");
    for (const int scale : kScales) {
        for (const QString& name : names) {
            const QString scaled = scaledName(name, scale);
            QTest::newRow(qPrintable(scaled)) << scaled << scale;
        }
    }
}

// Numbers start at 1, as in the asset names: "Zorp" with 2 gives Zorp1.bmp and Zorp2.bmp.
QStringList sequence(const QString& stem, int count) {
    QStringList names;
    for (int i = 1; i <= count; ++i) {
        names << QStringLiteral("%1%2.bmp").arg(stem).arg(i);
    }
    return names;
}

// For tests that compare several pictures of one scale and so build the file names themselves.
void addScaleRows() {
    QTest::addColumn<int>("scale");
    for (const int scale : kScales) {
        QTest::newRow(qPrintable(QStringLiteral("%1x").arg(scale))) << scale;
    }
}

}  // namespace

// Qt Test runs the private slots and pairs a test with its rows by the _data suffix, so the two
// names must change together.
class AssetColours : public QObject {
    Q_OBJECT

  private slots:
    void shotFramesArePureBlueToTheEdges_data();
    void shotFramesArePureBlueToTheEdges();
    void figureGroundIsWhiteAndOnlyTheGroundIs_data();
    void figureGroundIsWhiteAndOnlyTheGroundIs();
    void figureIsDressedInBlackAndTheTwoPosesDiffer_data();
    void figureIsDressedInBlackAndTheTwoPosesDiffer();
    void pondFramesAreTheGameWaterBlue_data();
    void pondFramesAreTheGameWaterBlue();
    void waterAroundTheHeadIsTheSameInEveryRisingFrame_data();
    void waterAroundTheHeadIsTheSameInEveryRisingFrame();
};

void AssetColours::shotFramesArePureBlueToTheEdges_data() {
    addScaledRows(sequence(QStringLiteral("Bax"), 10));
}

void AssetColours::shotFramesArePureBlueToTheEdges() {
    QFETCH(QString, name);
    QFETCH(int, scale);
    const QImage image = loadAsset(name);
    // A missing asset loads as a null image of size 0 x 0, so this check ends the test before any
    // pixel is read.
    QCOMPARE(image.size(), QSize(200, 130) * scale);
    // Only an indexed image has a colour table, so this also demands a palette picture; converting
    // the image first, as the figure's test does, would lose the table.
    QVERIFY(image.colorTable().contains(kShotGround));
    const int w = image.width();
    const int h = image.height();
    for (int x = 0; x < w; ++x) {
        QVERIFY2(at(image, x, 0) == kShotGround, qPrintable(QStringLiteral("top x=%1").arg(x)));
    }
    for (int y = 0; y < h; ++y) {
        QVERIFY2(at(image, 0, y) == kShotGround, qPrintable(QStringLiteral("left y=%1").arg(y)));
        QVERIFY2(at(image, w - 1, y) == kShotGround,
                 qPrintable(QStringLiteral("right y=%1").arg(y)));
    }
    // The gun enters from the bottom edge, but not at its corners.
    for (int x = 0; x < 8 * scale; ++x) {
        // Eight pixels inward from each bottom corner at 1x, 24 at 3x.
        QCOMPARE(at(image, x, h - 1), kShotGround);
        QCOMPARE(at(image, w - 1 - x, h - 1), kShotGround);
    }
    // Most of the frame is ground, and none of it is a near-miss blue.
    int ground = 0;
    int nearMiss = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb c = at(image, x, y);
            ground += c == kShotGround;
            // Counts blues that are off by 1 to 3 in their worst channel: (2, 0, 255) is a near
            // miss, (4, 0, 255) counts as drawing. Such a pixel would not match the ground
            // exactly.
            nearMiss += c != kShotGround && channelDistance(c, kShotGround) <= 3;
        }
    }
    // The bound is a third: at 1x the frame has 200 x 130 = 26000 pixels, so at least 8667 must be
    // ground.
    QVERIFY2(ground > w * h / 3, qPrintable(QString::number(ground)));
    QCOMPARE(nearMiss, 0);
}

void AssetColours::figureGroundIsWhiteAndOnlyTheGroundIs_data() {
    addScaledRows(sequence(QStringLiteral("Zorp"), 2));
}

void AssetColours::figureGroundIsWhiteAndOnlyTheGroundIs() {
    QFETCH(QString, name);
    QFETCH(int, scale);
    const QImage image = loadAsset(name).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), QSize(354, 415) * scale);
    const int w = image.width();
    const int h = image.height();
    QCOMPARE(at(image, 0, h - 1), kWhite);
    QCOMPARE(at(image, w - 1, h - 1), kWhite);
    QCOMPARE(at(image, 0, 0), kWhite);
    QCOMPARE(at(image, w - 1, 0), kWhite);

    // Every white pixel is ground: reachable from the border through white. A white pixel
    // inside the figure would be keyed out and show the window through it.
    std::vector<char> seen(std::size_t(w) * h, 0);
    // An explicit stack, since the ground may run to a large part of the 1062 x 1245 pixels at 3x,
    // too deep for recursion.
    std::vector<QPoint> todo;
    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h || seen[std::size_t(y) * w + x] ||
            at(image, x, y) != kWhite) {
            return;
        }
        // Marked when pushed, not when popped, so a pixel enters the stack at most once and the
        // fill ends.
        seen[std::size_t(y) * w + x] = 1;
        todo.emplace_back(x, y);
    };
    // The fill starts from the whole border, because a figure touching an edge may split the
    // ground into parts that do not meet.
    for (int x = 0; x < w; ++x) {
        visit(x, 0);
        visit(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        visit(0, y);
        visit(w - 1, y);
    }
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        // Four neighbours, no diagonals: white that touches the ground only at a corner counts as
        // enclosed.
        visit(p.x() + 1, p.y());
        visit(p.x() - 1, p.y());
        visit(p.x(), p.y() + 1);
        visit(p.x(), p.y() - 1);
    }
    int enclosedWhite = 0;
    int lightFringe = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb c = at(image, x, y);
            if (c == kWhite) {
                enclosedWhite += !seen[std::size_t(y) * w + x];
                continue;
            }
            // Figure pixels touching the ground are outline, not a pale halo.
            const bool edge = (x > 0 && at(image, x - 1, y) == kWhite) ||
                              (x + 1 < w && at(image, x + 1, y) == kWhite) ||
                              (y > 0 && at(image, x, y - 1) == kWhite) ||
                              (y + 1 < h && at(image, x, y + 1) == kWhite);
            // The brightest channel decides: an edge pixel of (170, 90, 60) counts as fringe, one
            // of (160, 160, 160) does not.
            lightFringe += edge && std::max({qRed(c), qGreen(c), qBlue(c)}) > 160;
        }
    }
    QCOMPARE(enclosedWhite, 0);
    QCOMPARE(lightFringe, 0);
}

void AssetColours::figureIsDressedInBlackAndTheTwoPosesDiffer_data() {
    addScaleRows();
}

void AssetColours::figureIsDressedInBlackAndTheTwoPosesDiffer() {
    QFETCH(int, scale);
    const QImage a = loadAsset(scaledName(QStringLiteral("Zorp1.bmp"), scale))
                         .convertToFormat(QImage::Format_RGB32);
    const QImage b = loadAsset(scaledName(QStringLiteral("Zorp2.bmp"), scale))
                         .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(a.size(), QSize(354, 415) * scale);
    // Equal sizes let the loop below use one pair of coordinates for both poses.
    QCOMPARE(b.size(), a.size());
    int figure = 0;
    int dark = 0;
    int skin = 0;
    int differ = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb c = at(a, x, y);
            // Counted before white is skipped, so a pixel that is ground in the first pose and
            // figure in the second also differs. The other three counts look at the first pose
            // alone.
            differ += c != at(b, x, y);
            if (c == kWhite) {
                continue;
            }
            ++figure;
            dark += std::max({qRed(c), qGreen(c), qBlue(c)}) < 60;
            // Reddish and bright: (200, 160, 120) passes, while (200, 180, 120) fails because red
            // must lead green by more than 25.
            skin += qRed(c) > 180 && qRed(c) > qGreen(c) + 25 && qGreen(c) > qBlue(c);
        }
    }
    const int total = a.width() * a.height();
    QVERIFY2(figure > total / 5, qPrintable(QString::number(figure)));
    QVERIFY2(dark > figure / 2, qPrintable(QStringLiteral("%1 of %2").arg(dark).arg(figure)));
    QVERIFY2(skin > figure / 40, qPrintable(QString::number(skin)));
    // At 1x the total is 354 x 415 = 146910, so 1470 to 36726 pixels must differ: the poses are
    // distinct, yet mostly the same picture.
    QVERIFY2(differ > total / 100 && differ < total / 4, qPrintable(QString::number(differ)));
}

void AssetColours::pondFramesAreTheGameWaterBlue_data() {
    addScaledRows(sequence(QStringLiteral("Image"), 18));
}

void AssetColours::pondFramesAreTheGameWaterBlue() {
    QFETCH(QString, name);
    QFETCH(int, scale);
    const QImage image = loadAsset(name);
    QCOMPARE(image.size(), QSize(100, 75) * scale);
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[at(image, x, y)];
        }
    }
    // The size check above guarantees at least one colour, so the result can be dereferenced.
    const auto commonest =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& l, const auto& r) { return l.second < r.second; });
    QVERIFY2(channelDistance(commonest->first, qRgb(51, 102, 153)) <= 4,
             qPrintable(QColor(commonest->first).name()));
    // The commonest colour must fill over a quarter of the frame, at 1x more than 1875 of 7500
    // pixels; otherwise it could lead by a handful and say little about the water.
    QVERIFY(commonest->second > image.width() * image.height() / 4);
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)}) {
        // Corners are held more loosely than the main colour: red may lie from 1 to 101, against
        // 47 to 55 above.
        QVERIFY2(channelDistance(at(image, corner.x(), corner.y()), qRgb(51, 102, 153)) <= 50,
                 qPrintable(QColor(at(image, corner.x(), corner.y())).name()));
    }
}

void AssetColours::waterAroundTheHeadIsTheSameInEveryRisingFrame_data() {
    addScaleRows();
}

void AssetColours::waterAroundTheHeadIsTheSameInEveryRisingFrame() {
    // Beside the head, and below the ripple ring where the waterline cuts it, every rising
    // frame shows exactly the empty pond.
    QFETCH(int, scale);
    const QImage water = loadAsset(scaledName(QStringLiteral("Image1.bmp"), scale));
    QCOMPARE(water.size(), QSize(100, 75) * scale);
    // SlotRiseTimer shows frames 1 to 9 only; the splat starts at Image10 and is not held to this
    // rule.
    for (int i = 2; i <= 9; ++i) {
        const QImage frame = loadAsset(scaledName(QStringLiteral("Image%1.bmp").arg(i), scale));
        QCOMPARE(frame.size(), water.size());
        for (int y = 0; y < water.height(); ++y) {
            for (int x = 0; x < water.width(); ++x) {
                // Skips the box where the head and ripples may change the picture: at 1x columns
                // 16 to 83 of rows 0 to 67. What is compared is a strip of 16 columns on each side
                // and the bottom 7 rows.
                if (x >= 16 * scale && x < 84 * scale && y < 68 * scale) {
                    continue;
                }
                QVERIFY2(
                    at(frame, x, y) == at(water, x, y),
                    qPrintable(
                        QStringLiteral("Image%1 at %2,%3 at %4x").arg(i).arg(x).arg(y).arg(scale)));
            }
        }
    }
}

// Reading pixels through QImage needs no window system, so the test runs without a display.
QTEST_GUILESS_MAIN(AssetColours)
#include "asset_colours_test.moc"
