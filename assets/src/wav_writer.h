#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

// Encodes mono unsigned 8-bit PCM as a RIFF/WAVE file with a 16-byte "fmt " chunk.
QByteArray encodeWav(const std::vector<std::uint8_t>& samples, int sampleRate);
