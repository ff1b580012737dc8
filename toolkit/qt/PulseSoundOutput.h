#pragma once

#include "SoundOutput.h"

namespace toolkit {

// The sound output as a stream on the PulseAudio-compatible sound server, through libpulse.
std::unique_ptr<SoundOutput> openPulseSoundOutput(const SoundFormat& format,
                                                  std::function<void()> onLost);

}  // namespace toolkit
