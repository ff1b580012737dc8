// The bang sounds like a blast: loud but soft-clipped, centred, and silent at its end.

#include <QTest>
#include <algorithm>
#include <cmath>

#include "asset_bytes.h"

// Reads the 8-bit samples of boom.wav once into samples_ and measures them as distances from 128,
// the silence level. Qt Test runs initTestCase first and skips the other slots if it fails, so
// they index samples_ without checking its length. They only read it, so their order does not
// matter.
class BangSound : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void peakIsNearFullScaleAndComesAtTheStart();
    void peaksAreRoundedNotFlattenedAtTheRails();
    void waveformIsCentredOnTheSilenceLevel();
    void blastDecaysAndEndsInTrueSilence();

  private:
    QByteArray samples_;
    static constexpr int kRate = 11025;
};

void BangSound::initTestCase() {
    const QByteArray wav = readAsset(QStringLiteral("boom.wav"));
    QVERIFY(wav.size() > 44);
    samples_ = wav.mid(44);
    QCOMPARE(samples_.size(), 34874);
}

void BangSound::peakIsNearFullScaleAndComesAtTheStart() {
    int peak = 0;
    int peakAt = 0;
    for (int i = 0; i < samples_.size(); ++i) {
        // Samples are unsigned bytes but char may be signed: without uchar a sample of 200 could
        // read as -56. The distance runs from 0 to 128.
        const int a = std::abs(int(uchar(samples_[i])) - 128);
        // The strict comparison keeps the first of equal peaks, so peakAt is the earliest one.
        if (a > peak) {
            peak = a;
            peakAt = i;
        }
    }
    QVERIFY2(peak >= 110, qPrintable(QString::number(peak)));
    QVERIFY2(peakAt < kRate / 20, qPrintable(QString::number(peakAt)));  // within 50 ms
    // The crack rises within a couple of milliseconds.
    int early = 0;
    // 11025 / 500 gives 22 samples, about 2 ms.
    for (int i = 0; i < kRate / 500; ++i) {
        early = std::max(early, std::abs(int(uchar(samples_[i])) - 128));
    }
    QVERIFY2(early >= peak / 2, qPrintable(QString::number(early)));
}

void BangSound::peaksAreRoundedNotFlattenedAtTheRails() {
    // Hard clipping shows as runs of samples stuck at one extreme value.
    int longestRun = 0;
    int run = 0;
    for (int i = 1; i < samples_.size(); ++i) {
        const int s = uchar(samples_[i]);
        const bool extreme = std::abs(s - 128) >= 118;
        // Counts repeats, not samples: 250, 250, 250 gives 2 and passes the limit below, while a
        // fourth 250 gives 3 and fails.
        run = (extreme && s == uchar(samples_[i - 1])) ? run + 1 : 0;
        longestRun = std::max(longestRun, run);
    }
    QVERIFY2(longestRun < 3, qPrintable(QString::number(longestRun)));
    const int atRails = int(std::count_if(samples_.begin(), samples_.end(),
                                          [](char c) { return uchar(c) == 0 || uchar(c) == 255; }));
    QCOMPARE(atRails, 0);
}

void BangSound::waveformIsCentredOnTheSilenceLevel() {
    double sum = 0.0;
    for (const char c : samples_) {
        sum += uchar(c);
    }
    const double mean = sum / samples_.size();
    QVERIFY2(std::abs(mean - 128.0) < 0.75, qPrintable(QString::number(mean)));
}

void BangSound::blastDecaysAndEndsInTrueSilence() {
    // Root mean square distance from silence between two times in seconds. The last window used
    // ends near sample 30870 of 34874, so no index runs past the end.
    auto rms = [this](double from, double to) {
        const int a = int(from * kRate);
        const int b = int(to * kRate);
        double sum = 0.0;
        for (int i = a; i < b; ++i) {
            const double d = uchar(samples_[i]) - 128.0;
            sum += d * d;
        }
        return std::sqrt(sum / (b - a));
    };
    const double crack = rms(0.0, 0.05);
    const double rumble = rms(0.6, 1.2);
    const double tail = rms(2.2, 2.8);
    QVERIFY2(crack > 2.0 * rumble && rumble > tail,
             qPrintable(QStringLiteral("%1 %2 %3").arg(crack).arg(rumble).arg(tail)));
    // Without this floor, a nearly silent middle could still pass the comparison above.
    QVERIFY2(rumble > 1.0, qPrintable(QString::number(rumble)));  // the rumble is heard
    for (int i = samples_.size() - 64; i < samples_.size(); ++i) {
        QCOMPARE(int(uchar(samples_[i])), 128);
    }
}

QTEST_GUILESS_MAIN(BangSound)
#include "bang_sound_test.moc"
