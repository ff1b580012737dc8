#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace toolkit {

// The format of the samples a sound output plays: interleaved PCM, 8-bit unsigned or 16-bit
// signed.
struct SoundFormat {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
};

// The system's sound output, opened for one format. Lives in the sound module, so that the
// program loads the sound library only when it first needs it.
class SoundOutput {
  public:
    virtual ~SoundOutput() = default;
    // Plays the samples once, from the start; they need not outlive the call.
    virtual void start(std::span<const std::uint8_t> samples) = 0;
    virtual void stop() = 0;
};

// Opens the default sound output for the format; nothing when there is none. onLost is called
// each time the output stops with an error (the sound server went away).
using OpenSoundOutput = std::unique_ptr<SoundOutput> (*)(const SoundFormat& format,
                                                         std::function<void()> onLost);

}  // namespace toolkit

// The sound module's one entry point, looked up by this name.
extern "C" toolkit::OpenSoundOutput kivo_sound_output_opener();
