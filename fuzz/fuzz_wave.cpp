// libFuzzer target: the WAV reader of every front end's sound. It reads no byte outside the
// file, and what it takes is a format the sound outputs play.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "WaveParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto wave = toolkit::core::parseWave(std::span<const std::uint8_t>(data, size));
    if (!wave) {
        return 0;
    }
    const bool playable = wave->channels >= 1 && wave->channels <= 8 && wave->sampleRate >= 1000 &&
                          wave->sampleRate <= 192000 &&
                          (wave->bitsPerSample == 8 || wave->bitsPerSample == 16) &&
                          wave->samples.size() <= size;
    if (!playable) {
        std::abort();
    }
    return 0;
}
