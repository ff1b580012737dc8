#include <windows.h>

#include <cstdint>
#include <vector>

#include "FrontEnd.h"
#include "MessageLoop.h"
#include "Multimedia.h"
#include "WaveFile.h"
#include "WaveParser.h"

namespace toolkit {

namespace {

// Loading the system's multimedia library takes some 10 ms under Wine, as long as the rest of
// the window's set-up: it is loaded a moment after the window is up instead of before, and
// well before any play can come (a head takes longer than that to rise).
class LoadLibraryLater final : public win32::Waitable {
  public:
    LoadLibraryLater() {
        timer_ = CreateWaitableTimerW(nullptr, TRUE, nullptr);
        LARGE_INTEGER due;
        due.QuadPart = -kDelay100ns;  // relative to now
        if (timer_ != nullptr && SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE)) {
            win32::addWaitable(*this);
        } else {
            win32::multimedia();
        }
    }
    ~LoadLibraryLater() { end(); }
    LoadLibraryLater(const LoadLibraryLater&) = delete;
    LoadLibraryLater& operator=(const LoadLibraryLater&) = delete;

    HANDLE handle() const override { return timer_; }
    void signalled() override {
        end();
        win32::multimedia();
    }

  private:
    static constexpr LONGLONG kDelay100ns = 200 * 10'000;  // 200 ms

    void end() {
        if (timer_ != nullptr) {
            win32::removeWaitable(*this);
            CloseHandle(timer_);
            timer_ = nullptr;
        }
    }

    HANDLE timer_ = nullptr;
};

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
        const win32::Multimedia* player = win32::multimedia();
        return !file_.empty() && player != nullptr && player->waveOutGetNumDevs() > 0;
    }

    void play() override {
        // The bytes stay in file_ while they play: only setSound and the end replace them,
        // and both stop the play first.
        const win32::Multimedia* player = win32::multimedia();
        playing_ =
            player != nullptr && player->playSound(reinterpret_cast<LPCWSTR>(file_.data()), nullptr,
                                                   SND_MEMORY | SND_ASYNC | SND_NODEFAULT) != 0;
    }

  private:
    void stop() {
        if (playing_) {
            win32::multimedia()->playSound(nullptr, nullptr, 0);
            playing_ = false;
        }
    }

    std::vector<std::uint8_t> file_;
    bool playing_ = false;
};

}  // namespace

std::unique_ptr<SoundPeer> frontend::createSoundPeer(TWave& /*wave*/) {
    static LoadLibraryLater library;
    return std::make_unique<SystemSound>();
}

}  // namespace toolkit
