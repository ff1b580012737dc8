// The WAV file as the sound component takes it: the parser's result in Qt's byte arrays.
#include <QTest>
#include <QtEndian>

#include "WaveFile.h"

using toolkit::WaveFile;

class WaveFile_ : public QObject {
    Q_OBJECT
  private slots:
    void holdsTheFormatAndTheDataChunksBytes() {
        // The four dots hold the place of the RIFF size, which is written over them once the
        // file's length is known.
        QByteArray file("RIFF....WAVEfmt ");
        const auto put32 = [&](quint32 v) {
            char raw[4];
            qToLittleEndian(v, raw);
            file.append(raw, 4);
        };
        put32(16);
        file.append("\x01\x00\x02\x00", 4);  // PCM, two channels
        put32(22050);
        put32(22050 * 4);
        file.append("\x04\x00\x10\x00", 4);  // 4 bytes a frame, 16 bits
        file.append("data");
        // The explicit length matters: read as a C string, the literal would end at its zero byte,
        // after six of the eight.
        const QByteArray samples("\x01\x02\x03\x04\xfe\xff\x00\x80", 8);
        put32(static_cast<quint32>(samples.size()));
        file += samples;
        // The file is 52 bytes by now, 44 of headers and 8 of samples, so 44 goes in at offset 4.
        qToLittleEndian(static_cast<quint32>(file.size() - 8), file.data() + 4);

        const auto wave = WaveFile::parse(file);
        QVERIFY(wave);
        QCOMPARE(wave->channels, 2);
        QCOMPARE(wave->sampleRate, 22050);
        QCOMPARE(wave->bitsPerSample, 16);
        QCOMPARE(wave->samples, samples);
        // With the last byte gone, the data chunk claims 8 bytes but only 7 follow, and the parser
        // must refuse that.
        QVERIFY(!WaveFile::parse(file.left(file.size() - 1)));
    }
};

QTEST_APPLESS_MAIN(WaveFile_)
#include "tst_wave_file.moc"
