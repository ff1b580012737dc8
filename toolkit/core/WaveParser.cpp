/*
 * Reads a RIFF/WAVE byte block chunk by chunk and copies out the samples of its first data chunk.
 * The 12-byte header is checked first; the loop then checks each chunk's stated length against the
 * bytes left before touching its body. The format chunk has to come before the data chunk, because
 * reaching the data ends the walk one way or the other.
 */
#include "WaveParser.h"

#include <cstddef>
#include <cstring>

#include "LittleEndian.h"

namespace toolkit::core {

namespace {

std::uint32_t u32(const std::uint8_t* p) {
    return littleEndian({p, 4});
}
std::uint16_t u16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(littleEndian({p, 2}));
}
bool tagIs(const std::uint8_t* p, const char (&tag)[5]) {
    return std::memcmp(p, tag, 4) == 0;
}

}  // namespace

std::optional<ParsedWave> parseWave(std::span<const std::uint8_t> bytes) {
    const std::uint8_t* data = bytes.data();
    const std::size_t size = bytes.size();
    if (size < 12 || !tagIs(data, "RIFF") || !tagIs(data + 8, "WAVE")) {
        return std::nullopt;
    }
    ParsedWave wave;
    bool haveFormat = false;
    std::size_t at = 12;
    // The offset never passes the size here (the header check and the test at the loop's end see
    // to that), so the unsigned subtraction cannot wrap round.
    while (size - at >= 8) {
        const std::uint8_t* chunk = data + at;
        const std::size_t length = u32(chunk + 4);
        if (length > size - at - 8) {
            return std::nullopt;  // truncated chunk
        }
        const std::uint8_t* body = chunk + 8;
        if (tagIs(chunk, "fmt ")) {
            if (length < 16 || u16(body) != 1) {
                return std::nullopt;  // not plain PCM
            }
            wave.channels = u16(body + 2);
            // A rate too large for an int turns negative here and fails the range check below.
            wave.sampleRate = static_cast<int>(u32(body + 4));
            wave.bitsPerSample = u16(body + 14);
            haveFormat = true;
        } else if (tagIs(chunk, "data")) {
            if (!haveFormat) {
                return std::nullopt;
            }
            const bool usable = wave.channels >= 1 && wave.channels <= 8 &&
                                wave.sampleRate >= 1000 && wave.sampleRate <= 192000 &&
                                (wave.bitsPerSample == 8 || wave.bitsPerSample == 16);
            if (!usable) {
                return std::nullopt;
            }
            wave.samples.assign(body, body + length);
            return wave;
        }
        // A chunk of length 5 takes 8 + 5 + 1 = 14 bytes.
        at += 8 + length + (length & 1);  // chunks are padded to even sizes
        if (at > size) {
            return std::nullopt;  // the last chunk's pad byte is missing: no data follows
        }
    }
    return std::nullopt;
}

}  // namespace toolkit::core
