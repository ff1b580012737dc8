// The sound module's entry point: the module is the libpulse output and nothing else.
#include "PulseSoundOutput.h"

extern "C" toolkit::OpenSoundOutput kivo_sound_output_opener() {
    return &toolkit::openPulseSoundOutput;
}
