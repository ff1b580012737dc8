// Reading WAV files.
#include <QTest>
#include <QtEndian>

#include "WaveFile.h"

using toolkit::WaveFile;

namespace {

// Appends the value in little-endian order, as RIFF files store numbers, whatever the order of the
// machine.
void put32(QByteArray& b, quint32 v) {
    char raw[4];
    qToLittleEndian(v, raw);
    b.append(raw, 4);
}
void put16(QByteArray& b, quint16 v) {
    char raw[2];
    qToLittleEndian(v, raw);
    b.append(raw, 2);
}

// Builds a mono file at 11025 Hz. The samples argument is the length of the data in bytes, so 100
// at 16 bits makes 50 samples. The extra chunk goes between the format and the data, where a
// reader has to step over it to find the sound.
QByteArray wav(quint16 format, quint16 bits, int samples, const QByteArray& extraChunk = {}) {
    QByteArray body = "WAVE";
    body += "fmt ";
    put32(body, 16);
    put16(body, format);
    put16(body, 1);
    put32(body, 11025);
    put32(body, 11025 * bits / 8);
    put16(body, bits / 8);
    put16(body, bits);
    body += extraChunk;
    body += "data";
    put32(body, static_cast<quint32>(samples));
    body += QByteArray(samples, '\x80');
    QByteArray file = "RIFF";
    put32(file, static_cast<quint32>(body.size()));
    return file + body;
}

}  // namespace

class Sound : public QObject {
    Q_OBJECT
  private slots:
    void parsesAPlainPcmFile() {
        const auto wave = WaveFile::parse(wav(1, 8, 34874));
        QVERIFY(wave);
        QCOMPARE(wave->channels, 1);
        QCOMPARE(wave->sampleRate, 11025);
        QCOMPARE(wave->bitsPerSample, 8);
        QCOMPARE(wave->samples.size(), 34874);
    }

    void skipsUnknownChunksWithTheirPadding() {
        QByteArray list = "LIST";
        // The length leaves out the pad byte. A reader that trusted it alone would look for the
        // next chunk one byte too early.
        put32(list, 3);
        list += "abc";
        list += '\0';  // pad byte of an odd-sized chunk
        const auto wave = WaveFile::parse(wav(1, 16, 100, list));
        QVERIFY(wave);
        QCOMPARE(wave->samples.size(), 100);
    }

    void rejectsWhatCannotBePlayed_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = wav(1, 8, 64);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not RIFF") << QByteArray("RIFX") + good.mid(4);
        QTest::newRow("compressed") << wav(2, 8, 64);
        QTest::newRow("24-bit") << wav(1, 24, 64);
        // The header still announces 64 bytes of data, but 63 follow.
        QTest::newRow("truncated data") << good.left(good.size() - 1);
        // Ends right after the length of the fmt chunk: 12 bytes of RIFF header and 8 of chunk
        // header.
        QTest::newRow("header only") << good.left(20);
        QByteArray huge = good;
        // Added in 32 bits to the chunk's start at 20, this length would wrap round to 4 and seem
        // to lie within the file.
        qToLittleEndian<quint32>(0xFFFFFFF0u, huge.data() + 16);  // fmt chunk length
        QTest::newRow("chunk length past the end") << huge;
    }
    void rejectsWhatCannotBePlayed() {
        QFETCH(QByteArray, bytes);
        QVERIFY(!WaveFile::parse(bytes));
    }
};

QTEST_GUILESS_MAIN(Sound)
#include "tst_sound.moc"
