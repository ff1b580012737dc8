#pragma once

#include <memory>

#include "Peers.h"
#include "SoundOutput.h"

namespace toolkit::qt {

// A sound component's output: the system's sound output, from the sound module loaded on
// first use, playing the component's samples from memory. Without an output the program goes
// on in silence, said once.
class QtSound : public SoundPeer {
  public:
    QtSound() = default;
    ~QtSound() override;
    QtSound(const QtSound&) = delete;
    QtSound& operator=(const QtSound&) = delete;

    void setSound(const core::ParsedWave* sound) override;
    bool open() override;
    void play() override;

  private:
    const core::ParsedWave* sound_ = nullptr;  // the component's, while it holds it
    std::unique_ptr<SoundOutput> output_;
    bool silent_ = false;  // no output could be opened; said once, not again
    bool lost_ = false;    // the output went away while playing; said once, not again
};

}  // namespace toolkit::qt
