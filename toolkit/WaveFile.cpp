/*
 * Walks the chunks of a RIFF/WAVE file to extract its PCM format and sample bytes. The format
 * chunk has to come before the data chunk, because the first data chunk ends the walk and is
 * judged by the format read so far. Other chunks are skipped, and running out of chunks gives
 * nullopt.
 */
#include "WaveFile.h"

#include <QtEndian>
#include <cstdint>
#include <cstring>

namespace toolkit {

namespace {

std::uint32_t u32(const char* p) {
    return qFromLittleEndian<std::uint32_t>(p);
}
std::uint16_t u16(const char* p) {
    return qFromLittleEndian<std::uint16_t>(p);
}

}  // namespace

std::optional<WaveFile> WaveFile::parse(const QByteArray& bytes) {
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    WaveFile wave;
    bool haveFormat = false;
    qsizetype at = 12;
    while (size - at >= 8) {
        const char* chunk = data + at;
        const qsizetype length = u32(chunk + 4);
        // Measured against what remains after the 8-byte chunk header, so body holds length bytes
        // from here on.
        if (length > size - at - 8) {
            return std::nullopt;  // truncated chunk
        }
        const char* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16 || u16(body) != 1) {
                return std::nullopt;  // not plain PCM
            }
            wave.channels = u16(body + 2);
            wave.sampleRate = static_cast<int>(u32(body + 4));
            wave.bitsPerSample = u16(body + 14);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                return std::nullopt;
            }
            wave.samples = bytes.mid(body - data, length);
            const bool usable = wave.channels >= 1 && wave.channels <= 8 &&
                                wave.sampleRate >= 1000 && wave.sampleRate <= 192000 &&
                                (wave.bitsPerSample == 8 || wave.bitsPerSample == 16);
            return usable ? std::optional(wave) : std::nullopt;
        }
        // A chunk of 5 bytes moves on by 8 + 5 + 1 = 14. A missing final pad byte puts at one past
        // size, and the signed subtraction in the loop condition then ends the walk.
        at += 8 + length + (length & 1);  // chunks are padded to even sizes
    }
    return std::nullopt;
}

}  // namespace toolkit
