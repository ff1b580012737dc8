#pragma once

#include <QByteArray>
#include <optional>

namespace toolkit {

// The PCM samples of a RIFF/WAVE file and the format they are stored in, read by the
// platform-free parser and held as Qt's sound output takes them.
struct WaveFile {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    QByteArray samples;

    // Parses an uncompressed PCM file of 8 or 16 bits per sample. Returns nothing for
    // anything else, including truncated or inconsistent files.
    static std::optional<WaveFile> parse(const QByteArray& bytes);
};

}  // namespace toolkit
