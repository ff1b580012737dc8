// Which picture set a screen's scale shows, and the embedded file of a picture in a set.
#include <QTest>
#include <limits>

#include "PictureSets.h"

using toolkit::core::pictureFileInSet;
using toolkit::core::pictureSetFor;

// Checks two plain functions by table: pictureSetFor turns a screen scale into a set number from 1
// to 3, and pictureFileInSet turns a picture's name and a set number into a file name. Neither
// test keeps any state, so rows can be added or reordered freely.
class PictureSets : public QObject {
    Q_OBJECT
  private slots:
    // Scales are rounded up to a set, with a small tolerance: 1.0000000001 still gives 1, while
    // 1.01 gives 2. Scales above 3 stay at 3, and those below 1, zero and negatives included, give
    // 1.
    void aScaleShowsTheSmallestSetDrawnForAtLeastIt_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("set");
        // Comparisons such as < and >= are false for a NaN, so its result depends on how the
        // function orders its tests; its row fixes it at 1.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double infinity = std::numeric_limits<double>::infinity();
        const struct {
            const char* name;
            double scale;
            int set;
        } rows[] = {
            {"below 1", 0.5, 1},
            {"1", 1.0, 1},
            {"1 computed as 96/96 with error", 1.0000000001, 1},
            {"just above 1", 1.01, 2},
            {"1.25", 1.25, 2},
            {"1.5", 1.5, 2},
            {"1.75", 1.75, 2},
            {"2", 2.0, 2},
            {"2 computed with error", 192.0 / 96.0 + 1e-12, 2},
            {"2.25", 2.25, 3},
            {"2.5", 2.5, 3},
            {"3", 3.0, 3},
            {"4: the largest set", 4.0, 3},
            {"infinite", infinity, 3},
            {"zero", 0.0, 1},
            {"negative", -2.0, 1},
            {"not a number", nan, 1},
        };
        for (const auto& row : rows) {
            QTest::newRow(row.name) << row.scale << row.set;
        }
    }
    void aScaleShowsTheSmallestSetDrawnForAtLeastIt() {
        QFETCH(double, scale);
        QFETCH(int, set);
        QCOMPARE(pictureSetFor(scale), set);
    }

    // Set 1 adds nothing. Other sets put the suffix before the last dot, or at the end when the
    // part after the last slash has no dot: the dot in pics.v1 starts no extension.
    void aPictureInASetIsItsFileWithTheSetsSuffix_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("file");
        QTest::newRow("set 1 is the name") << "Image1.bmp" << 1 << "Image1.bmp";
        QTest::newRow("2") << "Image1.bmp" << 2 << "Image1@2x.bmp";
        QTest::newRow("3") << "Zorp2.bmp" << 3 << "Zorp2@3x.bmp";
        QTest::newRow("icon") << "MAINICON.ico" << 2 << "MAINICON@2x.ico";
        QTest::newRow("only the last dot") << "a.b.bmp" << 2 << "a.b@2x.bmp";
        QTest::newRow("no extension") << "Image1" << 3 << "Image1@3x";
        QTest::newRow("a dot in a folder only") << "pics.v1/Image1" << 2 << "pics.v1/Image1@2x";
        QTest::newRow("in a folder") << "pics/Image1.bmp" << 2 << "pics/Image1@2x.bmp";
    }
    void aPictureInASetIsItsFileWithTheSetsSuffix() {
        QFETCH(QString, name);
        QFETCH(int, set);
        QFETCH(QString, file);
        QCOMPARE(QString::fromStdString(pictureFileInSet(name.toStdString(), set)), file);
    }
};

QTEST_APPLESS_MAIN(PictureSets)
#include "tst_picture_sets.moc"
