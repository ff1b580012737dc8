#include <windows.h>

#include <cstdint>
#include <vector>

#include "FrontEnd.h"
#include "Multimedia.h"
#include "WaveFile.h"
#include "WaveParser.h"

namespace toolkit {

namespace {

// Plays through the system's own player: asynchronously, from memory, each play cutting off
// the one before. Without a sound device, or without the system's multimedia library, the
// play does nothing, and no default sound or dialog stands in for it.
class SystemSound final : public SoundPeer {
  public:
    ~SystemSound() override { stop(); }

    void setSound(const core::ParsedWave* sound) override {
        stop();
        file_ = sound ? win32::sixteenBitWaveFile(*sound) : std::vector<std::uint8_t>{};
    }

    bool open() override {
        return !file_.empty() && player_ != nullptr && player_->waveOutGetNumDevs() > 0;
    }

    void play() override {
        // The bytes stay in file_ while they play: only setSound and the end replace them,
        // and both stop the play first.
        playing_ = player_ != nullptr &&
                   player_->playSound(reinterpret_cast<LPCWSTR>(file_.data()), nullptr,
                                      SND_MEMORY | SND_ASYNC | SND_NODEFAULT) != 0;
    }

  private:
    void stop() {
        if (playing_) {
            player_->playSound(nullptr, nullptr, 0);
            playing_ = false;
        }
    }

    const win32::Multimedia* player_ = win32::multimedia();
    std::vector<std::uint8_t> file_;
    bool playing_ = false;
};

}  // namespace

std::unique_ptr<SoundPeer> frontend::createSoundPeer(TWave& /*wave*/) {
    return std::make_unique<SystemSound>();
}

}  // namespace toolkit
