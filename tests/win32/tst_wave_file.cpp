// The WAV file that the Windows program hands the system's player, made from the parsed bang:
// 16-bit samples at the same level, rate and channels (the 8-bit ones widened, which Wine plays
// without the click it ends 8-bit ones with), read back as the file it claims to be.
#include <QFile>
#include <QTest>
#include <cstdint>
#include <vector>

#include "WaveFile.h"
#include "WaveParser.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using toolkit::core::ParsedWave;

Bytes bangFile() {
    QFile file(QStringLiteral(GENERATED_ASSETS "/boom.wav"));
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("cannot read boom.wav");
    }
    const QByteArray data = file.readAll();
    return Bytes(data.begin(), data.end());
}

ParsedWave wave(int channels, int bits, Bytes samples) {
    return {channels, 8000, bits, std::move(samples)};
}

// The samples of a 16-bit wave as numbers.
std::vector<int> levels(const ParsedWave& w) {
    std::vector<int> out;
    for (std::size_t i = 0; i + 1 < w.samples.size(); i += 2) {
        out.push_back(static_cast<std::int16_t>(w.samples[i] | w.samples[i + 1] << 8));
    }
    return out;
}

// What an 8-bit wave's samples are as 16-bit ones: the same level, 256 times the size.
std::vector<int> widened(const ParsedWave& w) {
    std::vector<int> out;
    for (const std::uint8_t s : w.samples) {
        out.push_back((s - 128) * 256);
    }
    return out;
}

}  // namespace

Q_DECLARE_METATYPE(ParsedWave)

class WaveFile : public QObject {
    Q_OBJECT
  private slots:
    void theFileHoldsTheSamplesAsSixteenBitOnes_data() {
        QTest::addColumn<ParsedWave>("in");
        const auto bang = toolkit::core::parseWave(bangFile());
        QVERIFY(bang && bang->bitsPerSample == 8 && bang->samples.size() > 10000);
        QTest::newRow("the bang") << *bang;
        QTest::newRow("8-bit stereo, the ends of the scale")
            << wave(2, 8, {0x00, 0xff, 0x80, 0x7f, 0x81, 0x01});
        QTest::newRow("8-bit, an odd count") << wave(1, 8, {0x10, 0x80, 0xf0});
        QTest::newRow("16-bit, as it is") << wave(1, 16, {0x00, 0x80, 0xff, 0x7f, 0x34, 0x12});
        QTest::newRow("16-bit stereo") << wave(2, 16, {0x01, 0x00, 0xff, 0xff, 0x00, 0x00, 0, 1});
    }

    void theFileHoldsTheSamplesAsSixteenBitOnes() {
        QFETCH(ParsedWave, in);
        const Bytes file = toolkit::win32::sixteenBitWaveFile(in);
        const auto out = toolkit::core::parseWave(file);
        QVERIFY2(out, "not a WAV file that the parser reads");
        QCOMPARE(out->bitsPerSample, 16);
        QCOMPARE(out->channels, in.channels);
        QCOMPARE(out->sampleRate, in.sampleRate);
        if (in.bitsPerSample == 8) {
            QCOMPARE(levels(*out), widened(in));
        } else {
            QCOMPARE(out->samples, in.samples);
        }
        // A RIFF file's size is its bytes after the first 8, padded to an even count; the
        // byte rate is the rate's two bytes a sample in each channel.
        QCOMPARE(file.size() % 2, 0u);
        const auto word = [&](std::size_t at) {
            return file[at] | file[at + 1] << 8 | file[at + 2] << 16 |
                   static_cast<std::uint32_t>(file[at + 3]) << 24;
        };
        QCOMPARE(word(4), static_cast<std::uint32_t>(file.size() - 8));
        QCOMPARE(word(28), static_cast<std::uint32_t>(in.sampleRate * in.channels * 2));
    }
};

QTEST_APPLESS_MAIN(WaveFile)
#include "tst_wave_file.moc"
