// Linked into every test program: the components play through the real sound output, linked
// in, rather than through the module that the program loads from beside itself.
#include "PulseSoundOutput.h"
#include "SoundModule.h"

namespace {

const bool linked = [] {
    toolkit::linkSoundOutput(&toolkit::openPulseSoundOutput);
    return true;
}();

}  // namespace
