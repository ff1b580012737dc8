// Pictures read from files: decoded when first used, for all copies at once, with only the
// reader of the file's own format.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "IconFile.h"
#include "TPicture.h"

using namespace toolkit;

namespace {

// The image-format plugins mapped into this process.
QStringList loadedImagePlugins() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    QStringList plugins;
    if (!maps.open(QIODevice::ReadOnly)) {
        // This text stands in for a plugin name, so the caller's check fails and prints the
        // reason.
        return {QStringLiteral("(no /proc/self/maps)")};
    }
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int at = line.indexOf("/imageformats/");
        // A library is usually mapped in several pieces, with a line for each, so repeats are
        // dropped. Cutting the line at the directory leaves out the addresses, which would make
        // the repeats look different.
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
        // Qt Test runs the slots in the order they are declared, so this one has to stay at the
        // top: a plugin loaded by an earlier test could still be mapped and would be counted here.
        const TPicture now = TPicture::fromFile(QStringLiteral(":/assets/Image1.bmp"));
        const TPicture later =
            TPicture::fromFile(QStringLiteral(":/assets/Zorp1.bmp"), TPicture::Decode::OnFirstUse);
        QVERIFY(!now.isEmpty());
        // Asking for the pixmap forces the deferred decoding, which must happen before the plugins
        // are listed.
        QVERIFY(!later.pixmap().isNull());
        const QIcon icon = iconFromFile(QStringLiteral(":/assets/MAINICON.ico"));
        QCOMPARE(icon.availableSizes(), (QList<QSize>{{32, 32}, {16, 16}}));
        const QStringList plugins = loadedImagePlugins();
        // Qt reads bitmaps with a reader built into its GUI library, so the icon's plugin is the
        // only one expected.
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
        const TPicture eager = TPicture::fromFile(file);
        const TPicture later = TPicture::fromFile(file, TPicture::Decode::OnFirstUse);
        // Taken before anything is decoded, so the two can only share the pixels if the copy
        // shares the pending state too.
        const TPicture copy = later;
        QVERIFY(!later.decoded());
        // The header answers these without decoding.
        QCOMPARE(later.size(), eager.size());
        QCOMPARE(later.hasAlpha(), eager.hasAlpha());
        QVERIFY(copy.sameAs(later));
        QVERIFY(!later.decoded());

        // The decoding is set off through the copy, and the check on the other one below shows
        // that it reached both.
        QCOMPARE(copy.pixmap().toImage(), eager.pixmap().toImage());
        QCOMPARE(copy.keyColour(), eager.keyColour());
        QVERIFY(later.decoded());
        QCOMPARE(later.pixmap().cacheKey(), copy.pixmap().cacheKey());  // decoded once for both
        // The pixels are equal, yet these are two separate readings of the file: sameAs tells
        // shared pictures, not equal ones.
        QVERIFY(!eager.sameAs(later));

        // Dropped pixels come back the same when used again.
        later.dropPixels();
        QVERIFY(!copy.decoded());
        QCOMPARE(copy.pixmap().toImage(), eager.pixmap().toImage());
    }

    void aMissingOrBrokenFileIsAnEmptyPicture() {
        QTemporaryDir dir;
        QFile broken(dir.filePath(QStringLiteral("broken.bmp")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // The bytes open with the bitmap signature, so the file can pass for a bitmap until the
        // rest of its header is read.
        broken.write("BM not a bitmap at all");
        broken.close();
        for (const QString& file : {QStringLiteral(":/assets/none.bmp"), broken.fileName()}) {
            for (const auto when : {TPicture::Decode::Now, TPicture::Decode::OnFirstUse}) {
                const TPicture picture = TPicture::fromFile(file, when);
                QVERIFY2(picture.isEmpty(), qPrintable(file));
                QVERIFY(picture.pixmap().isNull());
                // Pictures that failed to load count as the same as a default one, although each
                // was made separately.
                QVERIFY(picture.sameAs(TPicture()));
            }
        }
    }
};

QTEST_MAIN(PictureFiles)
#include "tst_picture_files.moc"
