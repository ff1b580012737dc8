// Placing the window's units on device pixels: each edge on the nearest pixel edge (halves
// up), neighbours sharing their edges at every scale, a device pixel found in exactly one unit,
// and a picture's drawn size following its edges.
#include <QTest>

#include "DeviceGrid.h"

using toolkit::TRect;
using toolkit::TSize;
using toolkit::core::DeviceGrid;
using toolkit::core::drawnSize;

Q_DECLARE_METATYPE(TRect)
Q_DECLARE_METATYPE(TSize)

namespace {

constexpr double kScales[] = {1.0, 1.25, 1.5, 1.75, 2.0, 2.25, 2.5, 3.0, 4.0};

}  // namespace

class DeviceGridRules : public QObject {
    Q_OBJECT
  private slots:
    void anEdgeGoesToTheNearestPixelEdgeHalvesUp_data() {
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("pixel");
        QTest::newRow("scale 1") << 595 << 1.0 << 595;
        QTest::newRow("a half up") << 1 << 1.5 << 2;
        QTest::newRow("below a half down") << 1 << 1.25 << 1;
        QTest::newRow("above a half up") << 3 << 1.25 << 4;
        QTest::newRow("a negative half up, as a positive one") << -2 << 1.25 << -2;
        QTest::newRow("a negative half at 1.5") << -1 << 1.5 << -1;
        QTest::newRow("scale 3") << 201 << 3.0 << 603;
    }
    void anEdgeGoesToTheNearestPixelEdgeHalvesUp() {
        QFETCH(int, unit);
        QFETCH(double, scale);
        QFETCH(int, pixel);
        QCOMPARE(DeviceGrid{scale}.edge(unit), pixel);
    }

    // Boxes that meet in units meet in device pixels, with no gap or overlap, wherever they
    // lie (the slots start at -2).
    void neighboursShareTheirEdgesAtEveryScale() {
        for (const double scale : kScales) {
            const DeviceGrid grid{scale};
            for (int left = -3; left < 40; ++left) {
                for (int width = 1; width < 12; ++width) {
                    const TRect a = grid.box({left, left, width, width});
                    const TRect b = grid.box({left + width, left + width, 7, 7});
                    QVERIFY2(a.left + a.width == b.left && a.top + a.height == b.top,
                             qPrintable(QStringLiteral("scale %1, box from %2 of %3")
                                            .arg(scale)
                                            .arg(left)
                                            .arg(width)));
                }
            }
        }
    }

    // Every device pixel lies in one unit, the one whose edges enclose it.
    void aDevicePixelLiesInTheUnitWhoseEdgesHoldIt() {
        for (const double scale : kScales) {
            const DeviceGrid grid{scale};
            for (int pixel = -10; pixel < 1800; ++pixel) {
                const int unit = grid.unitAt(pixel);
                QVERIFY2(grid.edge(unit) <= pixel && pixel < grid.edge(unit + 1),
                         qPrintable(QStringLiteral("scale %1, pixel %2 put in unit %3")
                                        .arg(scale)
                                        .arg(pixel)
                                        .arg(unit)));
            }
        }
    }

    void aPictureIsDrawnBetweenItsEdges_data() {
        QTest::addColumn<TRect>("box");
        QTest::addColumn<TSize>("picture");
        QTest::addColumn<bool>("stretch");
        QTest::addColumn<double>("scale");
        QTest::addColumn<TSize>("drawn");
        QTest::newRow("at natural size, scale 1")
            << TRect{10, 20, 50, 50} << TSize{30, 40} << false << 1.0 << TSize{30, 40};
        QTest::newRow("stretched, scale 1")
            << TRect{10, 20, 50, 60} << TSize{30, 40} << true << 1.0 << TSize{50, 60};
        QTest::newRow("stretched, scale 2")
            << TRect{10, 20, 201, 233} << TSize{354, 415} << true << 2.0 << TSize{402, 466};
        // At 1.5 a unit from an even edge spans two pixels, from an odd one a single pixel.
        QTest::newRow("one unit from an even edge at 1.5")
            << TRect{0, 0, 1, 1} << TSize{1, 1} << false << 1.5 << TSize{2, 2};
        QTest::newRow("one unit from an odd edge at 1.5")
            << TRect{1, 1, 1, 1} << TSize{1, 1} << false << 1.5 << TSize{1, 1};
        QTest::newRow("stretched from a negative edge at 1.25")
            << TRect{-2, 0, 100, 75} << TSize{100, 75} << true << 1.25 << TSize{125, 94};
    }
    void aPictureIsDrawnBetweenItsEdges() {
        QFETCH(TRect, box);
        QFETCH(TSize, picture);
        QFETCH(bool, stretch);
        QFETCH(double, scale);
        QFETCH(TSize, drawn);
        QCOMPARE(drawnSize(box, picture, stretch, DeviceGrid{scale}), drawn);
    }
};

QTEST_APPLESS_MAIN(DeviceGridRules)
#include "tst_device_grid.moc"
