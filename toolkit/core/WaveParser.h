#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace toolkit::core {

// The PCM samples of a RIFF/WAVE file and the format they are stored in.
struct ParsedWave {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<std::uint8_t> samples;
};

// Parses an uncompressed PCM file of 8 or 16 bits per sample. Returns nothing for anything
// else, including truncated or inconsistent files.
std::optional<ParsedWave> parseWave(std::span<const std::uint8_t> bytes);

}  // namespace toolkit::core
