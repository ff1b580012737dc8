#include <windows.h>

#include <mmsystem.h>

#include <cstdint>
#include <vector>

#include "FrontEnd.h"
#include "WaveParser.h"

namespace toolkit {

namespace {

void put(std::vector<std::uint8_t>& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void put(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

// A plain PCM WAV file of the samples, as the system's player reads it from memory.
std::vector<std::uint8_t> waveFile(const core::ParsedWave& wave) {
    const auto blockAlign = static_cast<std::uint32_t>(wave.channels * wave.bitsPerSample / 8);
    const auto dataSize = static_cast<std::uint32_t>(wave.samples.size());
    std::vector<std::uint8_t> file;
    file.reserve(44 + dataSize + 1);
    put(file, "RIFF");
    put(file, 36 + dataSize + dataSize % 2, 4);
    put(file, "WAVE");
    put(file, "fmt ");
    put(file, 16, 4);
    put(file, 1, 2);  // PCM
    put(file, static_cast<std::uint32_t>(wave.channels), 2);
    put(file, static_cast<std::uint32_t>(wave.sampleRate), 4);
    put(file, static_cast<std::uint32_t>(wave.sampleRate) * blockAlign, 4);
    put(file, blockAlign, 2);
    put(file, static_cast<std::uint32_t>(wave.bitsPerSample), 2);
    put(file, "data");
    put(file, dataSize, 4);
    file.insert(file.end(), wave.samples.begin(), wave.samples.end());
    if (dataSize % 2 != 0) {
        file.push_back(0);
    }
    return file;
}

// Plays through the system's own player: asynchronously, from memory, each play cutting off
// the one before. Without a sound device the play does nothing, and no default sound or
// dialog stands in for it.
class SystemSound final : public SoundPeer {
  public:
    ~SystemSound() override { stop(); }

    void setSound(const core::ParsedWave* sound) override {
        stop();
        file_ = sound ? waveFile(*sound) : std::vector<std::uint8_t>{};
    }

    bool open() override { return !file_.empty() && waveOutGetNumDevs() > 0; }

    void play() override {
        // The bytes stay in file_ while they play: only setSound and the end replace them,
        // and both stop the play first.
        playing_ = PlaySoundW(reinterpret_cast<LPCWSTR>(file_.data()), nullptr,
                              SND_MEMORY | SND_ASYNC | SND_NODEFAULT) != 0;
    }

  private:
    void stop() {
        if (playing_) {
            PlaySoundW(nullptr, nullptr, 0);
            playing_ = false;
        }
    }

    std::vector<std::uint8_t> file_;
    bool playing_ = false;
};

}  // namespace

std::unique_ptr<SoundPeer> frontend::createSoundPeer(TWave& /*wave*/) {
    return std::make_unique<SystemSound>();
}

}  // namespace toolkit
