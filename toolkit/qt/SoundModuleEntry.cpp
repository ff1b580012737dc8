// The sound module's entry point: the module is the Qt Multimedia output and nothing else.
#include "QtSoundOutput.h"

extern "C" toolkit::OpenSoundOutput kivo_sound_output_opener() {
    return &toolkit::openQtSoundOutput;
}
