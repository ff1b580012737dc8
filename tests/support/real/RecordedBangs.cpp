/*
 * Finds a known bang in captured sound by sliding it along the recording and correlating. Raw
 * 16-bit samples and the WAV file's 8-bit ones are first brought to one scale centred on 0. The
 * search for two bangs is the single search run twice, with the first find zeroed in between. The
 * functions share no state: a caller passes the result of one to the next.
 */
#include "RecordedBangs.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>

#include "GeneratedAssets.h"

QByteArray bangFile() {
    return generatedFile(QStringLiteral("boom.wav"));
}

void startRecording(QProcess& recorder, const QString& sink, const QProcessEnvironment& env) {
    recorder.setProcessEnvironment(env);
    recorder.start(QStringLiteral("parec"),
                   {QStringLiteral("--device=%1.monitor").arg(sink),
                    QStringLiteral("--format=s16le"), QStringLiteral("--rate=11025"),
                    QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20")});
}

std::vector<double> bangSamples(const QByteArray& wavFile) {
    const QByteArray bytes = wavFile.mid(44);
    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(bytes.size()));
    for (char c : bytes) {
        // Without the cast, bytes above 127 would turn negative where char is signed. Silence,
        // 0x80, gives 0, and 0xFF gives 127.
        samples.push_back(static_cast<unsigned char>(c) - 128.0);
    }
    return samples;
}

std::vector<double> recordedSamples(const QByteArray& raw) {
    std::vector<double> recorded(static_cast<std::size_t>(raw.size() / 2));
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        recorded[i] = reinterpret_cast<const qint16*>(raw.constData())[i] / 256.0;
    }
    return recorded;
}

BangMatch bestMatch(const std::vector<double>& recorded, const std::vector<double>& bang) {
    // The lag is picked by the plain dot product over at most 3000 samples, which keeps the search
    // cheap; the correlation returned is then taken over the whole bang.
    const std::size_t probe = std::min<std::size_t>(3000, bang.size());
    std::size_t bestLag = 0;
    double best = -1e300;
    for (std::size_t lag = 0; lag + bang.size() <= recorded.size(); ++lag) {
        double dot = 0;
        for (std::size_t i = 0; i < probe; ++i) {
            dot += recorded[lag + i] * bang[i];
        }
        if (dot > best) {
            best = dot;
            bestLag = lag;
        }
    }
    double rr = 0, bb = 0, rb = 0;
    for (std::size_t i = 0; i < bang.size() && bestLag + i < recorded.size(); ++i) {
        rr += recorded[bestLag + i] * recorded[bestLag + i];
        bb += bang[i] * bang[i];
        rb += recorded[bestLag + i] * bang[i];
    }
    // A silent stretch gives 0 here instead of a division by zero.
    return {bestLag, rr > 0 && bb > 0 ? rb / std::sqrt(rr * bb) : 0};
}

std::array<BangMatch, 2> twoBangs(std::vector<double> recorded, const std::vector<double>& bang) {
    const BangMatch one = bestMatch(recorded, bang);
    std::fill_n(recorded.begin() + static_cast<std::ptrdiff_t>(one.lag),
                std::min(bang.size(), recorded.size() - one.lag), 0.0);
    return {one, bestMatch(recorded, bang)};
}

double loudestIn(const std::vector<double>& recorded, std::size_t first, std::size_t span) {
    double loudest = 0;
    for (std::size_t i = first; i < std::min(recorded.size(), first + span); ++i) {
        loudest = std::max(loudest, std::abs(recorded[i]));
    }
    return loudest;
}
