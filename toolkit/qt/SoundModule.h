#pragma once

#include <QString>

#include "SoundOutput.h"

namespace toolkit {

// Where the sound output comes from: the sound module, loaded on first use from beside the
// program (the build tree) or from its library directory relative to the program (an
// installation), never from a path the environment or the working directory names, and only
// from a file that no other user can change (TrustedFile.h).
struct SoundOutputSource {
    OpenSoundOutput open = nullptr;
    QString whyNot;  // when open is null: one line saying why there is no sound
};

// Loads the module on the first call (after the application object exists); later calls
// give the same answer.
const SoundOutputSource& soundOutputSource();

// For programs that link a sound output in (tests of the components): used instead of the
// module. Call before the first sound is played.
void linkSoundOutput(OpenSoundOutput open);

}  // namespace toolkit
