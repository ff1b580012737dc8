// Reading WAV files.
#include <QTest>
#include <cstdint>
#include <string_view>
#include <vector>

#include "WaveParser.h"

using toolkit::core::parseWave;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first, the byte order of RIFF files: 16 becomes 10 00 00 00 in hexadecimal.
void put32(Bytes& b, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        b.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}
void put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put(Bytes& b, std::string_view text) {
    b.insert(b.end(), text.begin(), text.end());
}
void put(Bytes& b, const Bytes& more) {
    b.insert(b.end(), more.begin(), more.end());
}

// Builds a mono file at 11025 Hz. The body comes first because the RIFF length counts everything
// after itself, "WAVE" included. extraChunk lands between the fmt and data chunks and must bring
// its own header and padding. samples is the data length in bytes, whatever the bits.
Bytes wav(std::uint16_t format, std::uint16_t bits, int samples, const Bytes& extraChunk = {}) {
    Bytes body;
    put(body, "WAVE");
    put(body, "fmt ");
    put32(body, 16);
    put16(body, format);
    put16(body, 1);
    put32(body, 11025);
    put32(body, 11025u * bits / 8);
    put16(body, bits / 8);
    put16(body, bits);
    put(body, extraChunk);
    put(body, "data");
    put32(body, static_cast<std::uint32_t>(samples));
    for (int i = 0; i < samples; ++i) {
        body.push_back(static_cast<std::uint8_t>(i));
    }
    Bytes file;
    put(file, "RIFF");
    put32(file, static_cast<std::uint32_t>(body.size()));
    put(file, body);
    return file;
}

// n must not exceed the size of b.
Bytes first(const Bytes& b, std::size_t n) {
    return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace

class WaveParser : public QObject {
    Q_OBJECT
  private slots:
    void parsesAPlainPcmFile() {
        const auto wave = parseWave(wav(1, 8, 34874));
        QVERIFY(wave);
        QCOMPARE(wave->channels, 1);
        QCOMPARE(wave->sampleRate, 11025);
        QCOMPARE(wave->bitsPerSample, 8);
        QCOMPARE(wave->samples.size(), std::size_t{34874});
        QCOMPARE(wave->samples[0], 0);
        // The data bytes count up and wrap at 256, so the last one is 57.
        QCOMPARE(wave->samples[34873], std::uint8_t(34873 % 256));
    }

    void skipsUnknownChunksWithTheirPadding() {
        Bytes list;
        put(list, "LIST");
        // The length leaves out the pad byte, so a reader that trusts it alone looks for the next
        // chunk one byte early and misses "data".
        put32(list, 3);
        put(list, "abc");
        list.push_back(0);  // pad byte of an odd-sized chunk
        const auto wave = parseWave(wav(1, 16, 100, list));
        QVERIFY(wave);
        QCOMPARE(wave->samples.size(), std::size_t{100});
        QCOMPARE(wave->samples[99], 99);
    }

    void rejectsWhatCannotBePlayed_data() {
        QTest::addColumn<Bytes>("bytes");
        const Bytes good = wav(1, 8, 64);
        QTest::newRow("empty") << Bytes();
        Bytes rifx = good;
        rifx[3] = 'X';
        QTest::newRow("not RIFF") << rifx;
        QTest::newRow("compressed") << wav(2, 8, 64);
        QTest::newRow("24-bit") << wav(1, 24, 64);
        // The data chunk still announces 64 bytes, but 63 are left.
        QTest::newRow("truncated data") << first(good, good.size() - 1);
        // Twenty bytes end just after the fmt chunk's length, before its contents.
        QTest::newRow("header only") << first(good, 20);
        Bytes huge = good;
        // Bytes 16 to 19 hold that length. Added to offset 20 in 32 bits, it would wrap round to 4
        // and seem to lie inside the file.
        huge[16] = 0xF0;  // fmt chunk length 0xFFFFFFF0
        huge[17] = huge[18] = huge[19] = 0xFF;
        QTest::newRow("chunk length past the end") << huge;
        Bytes odd;
        put(odd, "LIST");
        put32(odd, 3);
        put(odd, "abc");
        // 12 bytes of RIFF header, 8 of chunk header and 16 of format. With the 11 bytes of the
        // odd chunk the file has 47, so skipping the chunk with its padding leads to 48, past the
        // end.
        Bytes unpadded = first(good, 36);  // RIFF header and fmt chunk
        put(unpadded, odd);                // a last chunk of odd size without its pad byte
        QTest::newRow("odd last chunk, no data") << unpadded;
    }
    void rejectsWhatCannotBePlayed() {
        QFETCH(Bytes, bytes);
        QVERIFY(!parseWave(bytes));
    }
};

QTEST_APPLESS_MAIN(WaveParser)
#include "tst_wave_parser.moc"
