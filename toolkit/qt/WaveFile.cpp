/*
 * Hands the bytes to the platform-free parser as a view, without copying them, and turns its
 * result into Qt's types, or into nothing where the parser refuses.
 */
#include "WaveFile.h"

#include <cstdint>
#include <span>

#include "WaveParser.h"

namespace toolkit {

std::optional<WaveFile> WaveFile::parse(const QByteArray& bytes) {
    const auto parsed = core::parseWave(std::span(
        reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())));
    if (!parsed) {
        return std::nullopt;
    }
    // This QByteArray constructor copies the samples, so the result outlives parsed.
    return WaveFile{parsed->channels, parsed->sampleRate, parsed->bitsPerSample,
                    QByteArray(reinterpret_cast<const char*>(parsed->samples.data()),
                               qsizetype(parsed->samples.size()))};
}

}  // namespace toolkit
