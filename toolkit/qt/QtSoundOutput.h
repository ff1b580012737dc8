#pragma once

#include "SoundOutput.h"

namespace toolkit {

// The sound output on Qt Multimedia's audio sink.
std::unique_ptr<SoundOutput> openQtSoundOutput(const SoundFormat& format,
                                               std::function<void()> onLost);

}  // namespace toolkit
