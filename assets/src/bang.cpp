#include <cmath>

#include "frames.h"
#include "rng.h"

std::vector<std::uint8_t> synthesiseBang() {
    Rng rng(7);
    std::vector<std::uint8_t> out(kBangSamples, 128);
    for (int i = 0; i < kBangSamples - 2000; ++i) {
        const double env = std::exp(-i / 1500.0);
        out[i] =
            static_cast<std::uint8_t>(128 + std::lround(120 * env * std::tanh(rng.signedUnit())));
    }
    return out;
}
