// The Windows program's unpacking of the pictures it carries packed, which is plain C++ on
// zlib: the build's packer's files come back byte for byte, and every kind of damage is told,
// with a reason, without writing beyond the size the data claims (the sanitized build runs
// this too).
#include <QFile>
#include <QTest>
#include <cstdint>
#include <vector>

#include "Unpack.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be read ends the whole run through qFatal, so a wrong path cannot pass for an
// empty picture.
Bytes read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("cannot read %s", qPrintable(path));
    }
    const QByteArray data = file.readAll();
    return Bytes(data.begin(), data.end());
}

Bytes packed(const QString& name) {
    return read(QStringLiteral(PACKED_FILES "/") + name + QStringLiteral(".z"));
}

// Overwrites the unpacked size that a packed file starts with, lowest byte first: 0x01020304 is
// stored as 04 03 02 01. The data must hold at least four bytes.
void claim(Bytes& bytes, std::uint32_t size) {
    for (int i = 0; i < 4; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(size >> (8 * i));
    }
}

// The inverse of claim. The top byte is cast before its shift, because as an int a value of 0x80
// or more would run into the sign bit.
std::uint32_t claimed(const Bytes& bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

// Lets QTest carry Bytes in a data column; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Bytes)

class Unpack : public QObject {
    Q_OBJECT

  private slots:
    void givesBackThePackedFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("8-bit slot frame") << QStringLiteral("Image1@2x.bmp");
        QTest::newRow("24-bit figure, the largest") << QStringLiteral("Zorp1@3x.bmp");
    }
    void givesBackThePackedFiles() {
        QFETCH(QString, name);
        std::string why;
        const auto bytes = toolkit::win32::unpack(packed(name), &why);
        QVERIFY2(bytes, why.c_str());
        QVERIFY(*bytes == read(QStringLiteral(GENERATED_ASSETS "/") + name));
    }

    // Each row but the empty and the unpacked one is made from a file that givesBackThePackedFiles
    // unpacks, so a refusal comes from the one change made here.
    void tellsDamage_data() {
        QTest::addColumn<Bytes>("data");
        const Bytes good = packed(QStringLiteral("Image1@2x.bmp"));
        const std::uint32_t size = claimed(good);
        QTest::newRow("empty") << Bytes{};
        QTest::newRow("shorter than its size") << Bytes(good.begin(), good.begin() + 3);
        QTest::newRow("its size alone") << Bytes(good.begin(), good.begin() + 4);
        Bytes huge = good;
        claim(huge, 0xffffffffu);
        QTest::newRow("claims 4 GiB") << huge;
        Bytes less = good;
        // The stream is whole but yields one byte more than the claim leaves room for.
        claim(less, size - 1);
        QTest::newRow("claims a byte less") << less;
        Bytes more = good;
        // Here the stream ends properly, one byte before the claimed size is reached.
        claim(more, size + 1);
        QTest::newRow("claims a byte more") << more;
        Bytes none = good;
        claim(none, 0);
        QTest::newRow("claims nothing") << none;
        QTest::newRow("cut short") << Bytes(good.begin(), good.end() - 10);
        Bytes flipped = good;
        // Flipping bits with XOR is sure to change the byte, whatever its value.
        flipped[flipped.size() / 2] ^= 0x55;
        QTest::newRow("a byte changed") << flipped;
        Bytes checksum = good;
        // A zlib stream ends with its checksum, so all the data unpacks and only the final check
        // can tell.
        checksum.back() ^= 1;
        QTest::newRow("its checksum changed") << checksum;
        Bytes followed = good;
        followed.push_back(0);
        QTest::newRow("followed by a byte") << followed;
        // A bitmap starts with the letters BM, so its first four bytes are taken for a size and
        // the rest for a stream.
        Bytes raw = read(QStringLiteral(GENERATED_ASSETS "/Image1@2x.bmp"));
        QTest::newRow("not packed at all") << raw;
    }
    void tellsDamage() {
        QFETCH(Bytes, data);
        std::string why;
        const auto bytes = toolkit::win32::unpack(data, &why);
        QVERIFY(!bytes);
        // A refusal without a reason fails too; the text is logged so that the wording can be read
        // for each row.
        QVERIFY(!why.empty());
        qInfo("%s", why.c_str());
    }
};

QTEST_APPLESS_MAIN(Unpack)
#include "tst_unpack.moc"
