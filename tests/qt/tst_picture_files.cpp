// Pictures read from files: decoded when first used, for all copies at once, with only the
// reader of the file's own format.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "IconFile.h"
#include "QtFrontEnd.h"
#include "TPicture.h"

using namespace toolkit;
using qt::QtPicture;

namespace {

// Builds the QtPicture directly because the test must choose when it decodes; TPicture::fromFile,
// used further down, takes the name alone.
TPicture fromFile(const QString& path, QtPicture::Decode when) {
    return TPicture(std::make_shared<QtPicture>(path, when));
}

const QtPicture& pixels(const TPicture& picture) {
    return *qt::pixels(picture);
}

}  // namespace

namespace {

// The image-format plugins mapped into this process.
QStringList loadedImagePlugins() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    QStringList plugins;
    if (!maps.open(QIODevice::ReadOnly)) {
        // Without this file there is no list to give, so the result is a text that lacks
        // "libqico": the caller's check then fails and prints it.
        return {QStringLiteral("(no /proc/self/maps)")};
    }
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int at = line.indexOf("/imageformats/");
        // A library is mapped in several segments, so its path stands on several lines; without
        // this check one plugin would count more than once and size() == 1 would fail.
        if (at >= 0 && !plugins.contains(QString::fromLatin1(line.mid(at)))) {
            plugins << QString::fromLatin1(line.mid(at));
        }
    }
    return plugins;
}

}  // namespace

class PictureFiles : public QObject {
    Q_OBJECT
  private slots:
    // Runs first, before anything else in this process has read a picture.
    void readingBitmapsAndTheIconLoadsNoOtherFormatsPlugin() {
        // Qt Test calls the slots in the order they are declared. The mapped libraries are those
        // of the whole process, so a plugin loaded by an earlier test would be counted here.
        const TPicture now = qt::pictureFile(QStringLiteral(":/assets/Image1.bmp"));
        const TPicture later = TPicture::fromFile("Zorp1.bmp");  // as the game reads them
        QVERIFY(!now.isEmpty());
        QVERIFY(!pixels(later).decoded());
        // Asking for the pixmap forces the decoding, so this file has really been read before the
        // plugins are listed.
        QVERIFY(!qt::pixmap(later).isNull());
        const QIcon icon = iconFromFile(QStringLiteral(":/assets/MAINICON.ico"));
        QCOMPARE(icon.availableSizes(), (QList<QSize>{{32, 32}, {16, 16}}));
        const QStringList plugins = loadedImagePlugins();
        QVERIFY2(plugins.size() == 1 && plugins.first().contains("libqico"),
                 qPrintable(plugins.join(' ')));
    }

    void aPictureWaitsToBeDecodedUntilUsedThenServesAllItsCopies_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("8 bits") << QStringLiteral(":/assets/Image7.bmp");
        QTest::newRow("24 bits") << QStringLiteral(":/assets/Zorp2.bmp");
    }
    void aPictureWaitsToBeDecodedUntilUsedThenServesAllItsCopies() {
        QFETCH(QString, file);
        const TPicture eager = fromFile(file, QtPicture::Decode::Now);
        const TPicture later = fromFile(file, QtPicture::Decode::OnFirstUse);
        const TPicture copy = later;
        QVERIFY(!pixels(later).decoded());
        // The header answers these without decoding.
        QCOMPARE(later.width(), eager.width());
        QCOMPARE(later.height(), eager.height());
        QCOMPARE(pixels(later).hasAlpha(), pixels(eager).hasAlpha());
        QVERIFY(copy.sharesPixelsWith(later));
        // Size, alpha and sharing were asked in between; none of them may have set off the
        // decoding.
        QVERIFY(!pixels(later).decoded());

        QCOMPARE(qt::pixmap(copy).toImage(), qt::pixmap(eager).toImage());
        QCOMPARE(pixels(copy).keyColour(), pixels(eager).keyColour());
        QVERIFY(pixels(later).decoded());
        QCOMPARE(qt::pixmap(later).cacheKey(), qt::pixmap(copy).cacheKey());  // decoded once
        // Same file, but a QtPicture of its own: sharing goes by the object held, not by the path.
        QVERIFY(!eager.sharesPixelsWith(later));

        // Dropped pixels come back the same when used again.
        pixels(later).dropPixels();
        QVERIFY(!pixels(copy).decoded());
        QCOMPARE(qt::pixmap(copy).toImage(), qt::pixmap(eager).toImage());
    }

    void aMissingOrBrokenFileIsAnEmptyPicture() {
        QTemporaryDir dir;
        QFile broken(dir.filePath(QStringLiteral("broken.bmp")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // The right two-byte signature, then 20 bytes of text: too short for a bitmap's headers,
        // so reading fails after the signature matches.
        broken.write("BM not a bitmap at all");
        broken.close();
        for (const QString& file : {QStringLiteral(":/assets/none.bmp"), broken.fileName()}) {
            for (const auto when : {QtPicture::Decode::Now, QtPicture::Decode::OnFirstUse}) {
                const TPicture picture = fromFile(file, when);
                // With OnFirstUse too, the failure must show before any pixmap is asked for.
                QVERIFY2(picture.isEmpty(), qPrintable(file));
                QCOMPARE(picture.width(), 0);
                QVERIFY(qt::pixmap(picture).isNull());
            }
        }
        // The game's own way of reading them.
        QVERIFY(TPicture::fromFile("none.bmp").isEmpty());
        // Shows that the empty result above comes from the missing file and not from every name
        // failing.
        QVERIFY(!TPicture::fromFile("Image1.bmp").isEmpty());
    }
};

QTEST_MAIN(PictureFiles)
#include "tst_picture_files.moc"
