#pragma once

#include <cstdint>
#include <vector>

#include "WaveParser.h"

namespace toolkit::win32 {

// The sound as a plain PCM WAV file of 16-bit samples, as the system's player reads it from
// memory. 8-bit samples are widened (each one the same level, 256 times the size): played as
// 8-bit ones, Wine ends every sound that plays to its end with a click of full-scale samples.
std::vector<std::uint8_t> sixteenBitWaveFile(const core::ParsedWave& wave);

}  // namespace toolkit::win32
