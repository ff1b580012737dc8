#pragma once

#include <memory>

#include "FrontEnd.h"
#include "SoundOutput.h"

namespace toolkit::qt {

// A sound component's output: the system's sound output, from the sound module loaded on
// first use, playing the component's samples from memory. Without an output the program goes
// on in silence, said once.
class ModuleSound : public SoundPeer {
  public:
    ModuleSound() = default;
    ~ModuleSound() override;
    ModuleSound(const ModuleSound&) = delete;
    ModuleSound& operator=(const ModuleSound&) = delete;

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
