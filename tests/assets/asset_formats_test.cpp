// The embedded files carry exactly the formats the game's own loaders expect: bitmaps that
// TPicture decodes (uncompressed, bottom-up, of their sizes), the icon that the window shows,
// and the 8-bit mono PCM that TWave plays; the larger sets for scaled screens the same formats
// at that many times the pixels.

#include <QBuffer>
#include <QImageReader>
#include <QTest>

#include "asset_bytes.h"

// Checks the embedded files twice over: their header fields are read from the raw bytes at fixed
// offsets, and Qt then decodes the bitmaps and the icon from the same bytes. Qt Test calls a slot
// ending in _data first to fill a table, then runs the slot of the same name once for each row.
// The picture and icon rows come from kScales and scaledName, so one list of names serves all the
// scales. The sound has no scale and is checked without a table. The slots share no state and can
// run alone.
class AssetFormats : public QObject {
    Q_OBJECT

  private slots:
    void everyFileIsEmbeddedUnderItsName_data();
    void everyFileIsEmbeddedUnderItsName();
    void framesAreUncompressedBottomUpBitmapsOfTheirSize_data();
    void framesAreUncompressedBottomUpBitmapsOfTheirSize();
    void iconHoldsTwoSixteenColourImagesWithMasks_data();
    void iconHoldsTwoSixteenColourImagesWithMasks();
    void iconReadsBackThroughQtWithWhiteBlueRedBands_data();
    void iconReadsBackThroughQtWithWhiteBlueRedBands();
    void bangIsEightBitMonoPcmOfExactLength();
};

namespace {

// Must run before addScaledRows: a row can be added only once its columns exist, and the values
// streamed in must match them in order and type.
void addScaleColumn() {
    QTest::addColumn<int>("scale");
}

// One row for each scale, named after the file of that scale.
void addScaledRows(const QString& name) {
    // The file name is just the row's label; the tests fetch the scale and build the name again
    // from it.
    for (const int scale : kScales) {
        QTest::newRow(qPrintable(scaledName(name, scale))) << scale;
    }
}

}  // namespace

void AssetFormats::everyFileIsEmbeddedUnderItsName_data() {
    QTest::addColumn<QString>("name");
    // The sound goes in once, outside the loop over scales; each scale then adds 3 + 18 + 10 = 31
    // pictures.
    QStringList names = {"boom.wav"};
    for (const int scale : kScales) {
        QStringList pictures = {"Zorp1.bmp", "Zorp2.bmp", "MAINICON.ico"};
        for (int i = 1; i <= 18; ++i) {
            pictures << QStringLiteral("Image%1.bmp").arg(i);
        }
        for (int i = 1; i <= 10; ++i) {
            pictures << QStringLiteral("Bax%1.bmp").arg(i);
        }
        for (const QString& picture : pictures) {
            names << scaledName(picture, scale);
        }
    }
    for (const QString& name : names) {
        QTest::newRow(qPrintable(name)) << name;
    }
}

void AssetFormats::everyFileIsEmbeddedUnderItsName() {
    QFETCH(QString, name);
    QVERIFY2(QFile::exists(QStringLiteral(":/assets/") + name), qPrintable(name));
    // An empty file exists too, so its size counts as well. The sound's header takes 44 bytes, so
    // a header without samples fails here.
    QVERIFY(readAsset(name).size() > 44);
}

void AssetFormats::framesAreUncompressedBottomUpBitmapsOfTheirSize_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bits");
    // Takes the size at 1x and multiplies it: Image1.bmp at scale 2 must be 200 by 150. The bit
    // depth does not change with the scale.
    const auto add = [](const QString& name, int width, int height, int bits) {
        for (const int scale : kScales) {
            const QString scaled = scaledName(name, scale);
            QTest::newRow(qPrintable(scaled)) << scaled << width * scale << height * scale << bits;
        }
    };
    for (int i = 1; i <= 18; ++i) {
        add(QStringLiteral("Image%1.bmp").arg(i), 100, 75, 8);
    }
    for (int i = 1; i <= 10; ++i) {
        add(QStringLiteral("Bax%1.bmp").arg(i), 200, 130, 8);
    }
    add(QStringLiteral("Zorp1.bmp"), 354, 415, 24);
    add(QStringLiteral("Zorp2.bmp"), 354, 415, 24);
}

void AssetFormats::framesAreUncompressedBottomUpBitmapsOfTheirSize() {
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bits);
    const QByteArray bmp = readAsset(name);
    // The file header (14 bytes) and the info header (40) must be there before the fields below
    // are read; a failed check leaves the slot at once.
    QVERIFY(bmp.size() >= 54);
    QCOMPARE(bmp.left(2), QByteArray("BM"));
    QCOMPARE(le32(bmp, 2), quint32(bmp.size()));
    QCOMPARE(le32(bmp, 14), 40u);  // BITMAPINFOHEADER
    QCOMPARE(les32(bmp, 18), width);
    QCOMPARE(les32(bmp, 22), height);  // positive: bottom-up
    QCOMPARE(le16(bmp, 26), 1);
    QCOMPARE(int(le16(bmp, 28)), bits);
    QCOMPARE(le32(bmp, 30), 0u);  // BI_RGB

    // In an 8-bit bitmap a count of 0 means the full 256 colours, so both values describe the same
    // table.
    const quint32 clrUsed = le32(bmp, 46);
    const int tableEntries = bits == 8 ? 256 : 0;
    if (bits == 8) {
        QVERIFY2(clrUsed == 0 || clrUsed == 256, qPrintable(QString::number(clrUsed)));
    } else {
        QCOMPARE(clrUsed, 0u);
    }
    // Rows are padded to whole 32-bit words: 354 pixels of 24 bits take 1062 bytes, which become
    // 1064.
    const int stride = ((width * bits + 31) / 32) * 4;
    const quint32 pixelOffset = 54 + 4 * tableEntries;
    QCOMPARE(le32(bmp, 10), pixelOffset);
    // An exact size rules out missing rows and trailing bytes: Image1.bmp at 1x is 54 + 1024 + 100
    // * 75 = 8578 bytes.
    QCOMPARE(bmp.size(), qsizetype(pixelOffset) + qsizetype(stride) * height);

    const QImage image = QImage::fromData(bmp, "BMP");
    QCOMPARE(image.size(), QSize(width, height));
}

void AssetFormats::iconHoldsTwoSixteenColourImagesWithMasks_data() {
    addScaleColumn();
    addScaledRows(QStringLiteral("MAINICON.ico"));
}

void AssetFormats::iconHoldsTwoSixteenColourImagesWithMasks() {
    QFETCH(int, scale);
    const QByteArray ico = readAsset(scaledName(QStringLiteral("MAINICON.ico"), scale));
    // The 6-byte directory header and two 16-byte entries must be followed by some image data.
    QVERIFY(ico.size() > 6 + 2 * 16);
    QCOMPARE(le16(ico, 0), 0);
    QCOMPARE(le16(ico, 2), 1);
    QCOMPARE(le16(ico, 4), 2);

    // The order matters: the larger image has to be the first entry of the directory.
    const int sizes[] = {32 * scale, 16 * scale};
    for (int i = 0; i < 2; ++i) {
        const int entry = 6 + 16 * i;
        const int size = sizes[i];
        // The directory keeps width and height in one byte each. Plain char may be signed, so
        // without uchar a size of 128 or more could come out negative.
        QCOMPARE(int(uchar(ico[entry])), size);
        QCOMPARE(int(uchar(ico[entry + 1])), size);
        QCOMPARE(int(uchar(ico[entry + 2])), 16);
        QCOMPARE(le16(ico, entry + 6), 4);
        const quint32 bytes = le32(ico, entry + 8);
        const quint32 offset = le32(ico, entry + 12);
        QVERIFY(offset + bytes <= quint32(ico.size()));

        // BITMAPINFOHEADER, 16-entry palette, 4-bit XOR rows, then 1-bit AND rows.
        const int xorStride = ((size * 4 + 31) / 32) * 4;
        // The mask rows are padded to 32 bits too, so 16 pixels of one bit still take 4 bytes. At
        // 1x the larger image is 40 + 64 + (16 + 4) * 32 = 744 bytes.
        const int andStride = ((size + 31) / 32) * 4;
        QCOMPARE(le32(ico, offset), 40u);
        QCOMPARE(les32(ico, offset + 4), size);
        // An icon's header counts the colour rows and the mask rows together, hence twice the
        // height.
        QCOMPARE(les32(ico, offset + 8), 2 * size);
        QCOMPARE(le16(ico, offset + 14), 4);
        QCOMPARE(le32(ico, offset + 16), 0u);
        QCOMPARE(bytes, quint32(40 + 16 * 4 + (xorStride + andStride) * size));
    }
    // The images are packed without gaps: the first starts right after the directory at 38, the
    // second at 38 + 744 = 782 for 1x.
    QCOMPARE(le32(ico, 6 + 12), quint32(6 + 2 * 16));
    QCOMPARE(le32(ico, 6 + 16 + 12), le32(ico, 6 + 12) + le32(ico, 6 + 8));
}

void AssetFormats::iconReadsBackThroughQtWithWhiteBlueRedBands_data() {
    addScaleColumn();
    addScaledRows(QStringLiteral("MAINICON.ico"));
}

void AssetFormats::iconReadsBackThroughQtWithWhiteBlueRedBands() {
    QFETCH(int, scale);
    // Not const, because QBuffer takes a pointer to an array it may write to; the array must also
    // outlive the buffer and the reader.
    QByteArray ico = readAsset(scaledName(QStringLiteral("MAINICON.ico"), scale));
    QBuffer buffer(&ico);
    QImageReader reader(&buffer, "ico");
    QCOMPARE(reader.imageCount(), 2);

    QList<int> sizesSeen;
    for (int i = 0; i < reader.imageCount(); ++i) {
        QVERIFY(reader.jumpToImage(i));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.width(), image.height());
        sizesSeen << image.width();

        // Samples the middle column near the centre of each third: rows 5, 16 and 26 of a 32-pixel
        // image. The limits below are loose, so exact shades may differ.
        const int s = image.width();
        const QColor top = image.pixelColor(s / 2, s / 6);
        const QColor middle = image.pixelColor(s / 2, s / 2);
        const QColor bottom = image.pixelColor(s / 2, s - 1 - s / 6);
        QVERIFY2(top.lightness() > 230, qPrintable(top.name()));
        QVERIFY2(middle.blue() > 120 && middle.red() < 80, qPrintable(middle.name()));
        QVERIFY2(bottom.red() > 150 && bottom.blue() < 80, qPrintable(bottom.name()));
        QCOMPARE(image.pixelColor(0, 0).alpha(), 255);
    }
    // Sorted so that the check does not depend on the order in which the reader hands out the
    // images.
    std::sort(sizesSeen.begin(), sizesSeen.end());
    QCOMPARE(sizesSeen, QList<int>({16 * scale, 32 * scale}));
}

void AssetFormats::bangIsEightBitMonoPcmOfExactLength() {
    const QByteArray wav = readAsset(QStringLiteral("boom.wav"));
    // 34874 samples of one byte follow the header, about 3.16 seconds at 11025 a second.
    QCOMPARE(wav.size(), 44 + 34874);
    QCOMPARE(wav.left(4), QByteArray("RIFF"));
    // The RIFF size leaves out its own tag and size field, 8 bytes together.
    QCOMPARE(le32(wav, 4), quint32(wav.size() - 8));
    QCOMPARE(wav.mid(8, 4), QByteArray("WAVE"));
    QCOMPARE(wav.mid(12, 4), QByteArray("fmt "));
    // The plain 16-byte format block is what puts the "data" tag at offset 36.
    QCOMPARE(le32(wav, 16), 16u);
    QCOMPARE(le16(wav, 20), 1);       // PCM
    QCOMPARE(le16(wav, 22), 1);       // mono
    QCOMPARE(le32(wav, 24), 11025u);  // samples per second
    QCOMPARE(le32(wav, 28), 11025u);  // bytes per second
    QCOMPARE(le16(wav, 32), 1);       // block align
    QCOMPARE(le16(wav, 34), 8);       // bits per sample
    QCOMPARE(wav.mid(36, 4), QByteArray("data"));
    QCOMPARE(le32(wav, 40), 34874u);
}

QTEST_GUILESS_MAIN(AssetFormats)
#include "asset_formats_test.moc"
