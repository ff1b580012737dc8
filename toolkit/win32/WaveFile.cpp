/*
 * Builds a whole RIFF/WAVE file in memory. The samples are brought to 16 bits first, because the
 * sizes in the header depend on their final length; the header fields and the samples are then
 * appended in file order.
 */
#include "WaveFile.h"

namespace toolkit::win32 {

namespace {

// Appends the low size bytes of value, lowest first: 0x1234 with size 2 gives 34 12.
void put(std::vector<std::uint8_t>& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// The array of 5 admits a four-character literal with its terminating null, which is not written.
void put(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

// The samples as 16-bit signed little-endian ones: 8-bit unsigned ones moved to be signed and
// widened, 16-bit ones as they are.
std::vector<std::uint8_t> sixteenBitSamples(const core::ParsedWave& wave) {
    if (wave.bitsPerSample != 8) {
        return wave.samples;
    }
    std::vector<std::uint8_t> wide;
    wide.reserve(2 * wave.samples.size());
    for (const std::uint8_t sample : wave.samples) {
        // Low byte first, then the sample with its top bit flipped: 0x80 becomes 0, 0xFF becomes
        // 0x7F00 (32512) and 0x00 becomes 0x8000 (-32768).
        wide.push_back(0);
        wide.push_back(static_cast<std::uint8_t>(sample ^ 0x80));  // (sample - 128) * 256
    }
    return wide;
}

}  // namespace

std::vector<std::uint8_t> sixteenBitWaveFile(const core::ParsedWave& wave) {
    const std::vector<std::uint8_t> samples = sixteenBitSamples(wave);
    const auto channels = static_cast<std::uint32_t>(wave.channels);
    const auto rate = static_cast<std::uint32_t>(wave.sampleRate);
    const std::uint32_t blockAlign = channels * 2;
    const auto dataSize = static_cast<std::uint32_t>(samples.size());
    std::vector<std::uint8_t> file;
    file.reserve(44 + dataSize + 1);
    put(file, "RIFF");
    // Counts all that follows this field: 36 more header bytes, the samples and the pad byte. For
    // 5 bytes of samples that is 42, in a file of 50.
    put(file, 36 + dataSize + dataSize % 2, 4);
    put(file, "WAVE");
    put(file, "fmt ");
    put(file, 16, 4);
    put(file, 1, 2);  // PCM
    put(file, channels, 2);
    put(file, rate, 4);
    put(file, rate * blockAlign, 4);
    put(file, blockAlign, 2);
    put(file, 16, 2);
    put(file, "data");
    put(file, dataSize, 4);
    file.insert(file.end(), samples.begin(), samples.end());
    // RIFF chunks start at even offsets; the pad byte counts in the RIFF size but not in the data
    // chunk's own.
    if (dataSize % 2 != 0) {
        file.push_back(0);
    }
    return file;
}

}  // namespace toolkit::win32
