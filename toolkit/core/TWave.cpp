/*
 * Parses WAV bytes, keeps the result and lends it to a sound peer for playing.
 */
#include "TWave.h"

#include <cstdio>

namespace toolkit {

TWave::TWave(TForm& owner, std::string name)
    : TComponent(owner, std::move(name)), peer_(frontend::createSoundPeer(*this)) {}

TWave::~TWave() {
    peer_->setSound(nullptr);  // stops what plays before the samples go
}

void TWave::setSound(std::span<const std::uint8_t> wavBytes) {
    // The peer holds a pointer into wave_, so it must let go before the samples are replaced.
    peer_->setSound(nullptr);
    wave_ = core::parseWave(wavBytes);
    if (!wave_) {
        std::fprintf(stderr, "%s: the sound is not a playable WAV file; playing silently\n",
                     Name().c_str());
        return;
    }
    peer_->setSound(&*wave_);
}

bool TWave::openOutput() {
    // Without a sound the output is never opened.
    return wave_ && peer_->open();
}

void TWave::Play() {
    ++timesPlayed_;
    if (openOutput()) {
        peer_->play();
    }
}

}  // namespace toolkit
