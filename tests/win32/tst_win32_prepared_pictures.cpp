// The pictures the build draws ahead for the Windows program on a 96 DPI screen: each is drawn
// for the box its component has in the window, and holds, row for row, what the window's own
// keying and scaling make of the generated picture, so that the program shows the same with
// them as without.
#include <QFile>
#include <QTest>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Bitmap.h"
#include "DrawnPixels.h"
#include "GameFacts.h"

namespace {

std::vector<std::uint8_t> readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

}  // namespace

class PreparedPictures : public QObject {
    Q_OBJECT

  private slots:
    void eachIsTheWindowsOwnDrawingForItsComponentsBox_data() {
        QTest::addColumn<QString>("picture");
        for (const char* name : {"Zorp1", "Zorp2"}) {
            QTest::newRow(name) << QString::fromLatin1(name);
        }
    }

    void eachIsTheWindowsOwnDrawingForItsComponentsBox() {
        QFETCH(QString, picture);
        // The figure is keyed and stretched into its box.
        const QSize box = facts::component(picture).box.size();
        const std::string file = (picture + ".bmp").toStdString();
        const auto prepared = readFile(QStringLiteral(PREPARED_DIR "/") +
                                       QString::fromStdString(toolkit::win32::preparedFileName(
                                           file, box.width(), box.height(), true)));
        const auto layout = toolkit::core::readBitmapLayout(prepared);
        QVERIFY2(layout, "no prepared picture for the component's box");
        QCOMPARE(layout->bitsPerPixel, 32);
        QVERIFY(layout->topDown);
        QCOMPARE(QSize(layout->width, layout->height), box);
        QCOMPARE(layout->pixelOffset % 16, std::size_t{0});

        const auto source = readFile(QStringLiteral(GENERATED_ASSETS "/") + picture + ".bmp");
        const auto sourceLayout = toolkit::core::readBitmapLayout(source);
        QVERIFY(sourceLayout);
        const auto drawn = toolkit::win32::drawnPixels(
            toolkit::core::decodeBitmap(source, *sourceLayout), sourceLayout->width,
            sourceLayout->height, box.width(), box.height(), true);
        std::vector<std::uint32_t> carried(drawn.size());
        std::memcpy(carried.data(), prepared.data() + layout->pixelOffset, carried.size() * 4);
        QVERIFY2(carried == drawn, "the prepared pixels are not the window's own");
    }
};

QTEST_GUILESS_MAIN(PreparedPictures)
#include "tst_win32_prepared_pictures.moc"
