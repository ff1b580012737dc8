#include "wav_writer.h"

#include "le_bytes.h"

QByteArray encodeWav(const std::vector<std::uint8_t>& samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size());
    const bool pad = dataBytes % 2 != 0;  // RIFF chunks are word aligned

    LeBytes out;
    out.tag("RIFF");
    out.u32(4 + (8 + 16) + (8 + dataBytes + (pad ? 1 : 0)));
    out.tag("WAVE");
    out.tag("fmt ");
    out.u32(16);
    out.u16(1);  // PCM
    out.u16(1);  // mono
    out.u32(static_cast<std::uint32_t>(sampleRate));
    out.u32(static_cast<std::uint32_t>(sampleRate));  // bytes per second at one byte a sample
    out.u16(1);                                       // block align
    out.u16(8);                                       // bits per sample
    out.tag("data");
    out.u32(dataBytes);
    for (const std::uint8_t s : samples) {
        out.u8(s);
    }
    if (pad) {
        out.u8(0);
    }
    return out.bytes();
}
