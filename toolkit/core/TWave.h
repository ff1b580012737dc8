#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "FrontEnd.h"
#include "TComponent.h"
#include "WaveParser.h"

namespace toolkit {

// A sound held in memory and played asynchronously: Play() returns at once, and playing
// again while the sound plays cuts it off and starts it from the beginning. Without a sound
// output the program goes on in silence.
class TWave : public TComponent {
  public:
    TWave(TForm& owner, std::string name);
    ~TWave() override;

    // Takes the bytes of a WAV file; a file that cannot be played leaves the sound empty (and
    // says so once).
    void setSound(std::span<const std::uint8_t> wavBytes);
    bool hasSound() const { return wave_.has_value(); }
    const core::ParsedWave* sound() const { return wave_ ? &*wave_ : nullptr; }
    void Play();
    // Opens the sound output ahead of the first Play, which opens it otherwise. False when
    // there is none.
    bool openOutput();
    // How often Play() was called, heard or not.
    int timesPlayed() const { return timesPlayed_; }

    SoundPeer& peer() const { return *peer_; }

  private:
    std::optional<core::ParsedWave> wave_;
    std::unique_ptr<SoundPeer> peer_;
    int timesPlayed_ = 0;
};

}  // namespace toolkit
