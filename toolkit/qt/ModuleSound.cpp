#include "ModuleSound.h"

#include <cstdio>

#include "SoundModule.h"
#include "TWave.h"

namespace toolkit::qt {

ModuleSound::~ModuleSound() {
    if (output_) {
        output_->stop();
    }
}

void ModuleSound::setSound(const core::ParsedWave* sound) {
    if (output_) {
        output_->stop();
        output_.reset();  // the next sound may need another format
    }
    sound_ = sound;
}

bool ModuleSound::open() {
    if (output_) {
        return true;
    }
    if (silent_ || sound_ == nullptr) {
        return false;
    }
    const SoundOutputSource& source = soundOutputSource();
    if (!source.open) {
        silent_ = true;
        std::fprintf(stderr, "%s\n", qPrintable(source.whyNot));
        return false;
    }
    // A sound server that goes away stops the output with an error. Say so once; each later
    // play tries again, and is heard if the server comes back.
    output_ = source.open({sound_->channels, sound_->sampleRate, sound_->bitsPerSample}, [this] {
        if (!lost_) {
            lost_ = true;
            std::fprintf(stderr, "The sound output was lost; the game plays on silently.\n");
        }
    });
    if (!output_) {
        silent_ = true;
        std::fprintf(stderr, "No sound output is available; the game plays silently.\n");
        return false;
    }
    return true;
}

void ModuleSound::play() {
    if (!output_) {
        return;
    }
    output_->stop();
    output_->start(sound_->samples);
}

}  // namespace toolkit::qt

namespace toolkit::frontend {

std::unique_ptr<SoundPeer> createSoundPeer(TWave&) {
    return std::make_unique<qt::ModuleSound>();
}

}  // namespace toolkit::frontend
