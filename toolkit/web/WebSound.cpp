// The sound through the page's Web Audio: the samples handed over once as an audio buffer,
// each play a new source that cuts off the one before.
#include <vector>

#include "FrontEnd.h"
#include "Page.h"
#include "WaveParser.h"

namespace toolkit {

namespace {

// The samples as floats from -1 to 1, one channel after the other.
std::vector<float> planar(const core::ParsedWave& wave, int& frames) {
    const int bytesPerSample = wave.bitsPerSample / 8;
    const std::size_t channels = static_cast<std::size_t>(wave.channels);
    frames = static_cast<int>(wave.samples.size() /
                              (static_cast<std::size_t>(bytesPerSample) * channels));
    const std::size_t count = static_cast<std::size_t>(frames);
    std::vector<float> out(count * channels);
    for (std::size_t f = 0; f < count; ++f) {
        for (std::size_t c = 0; c < channels; ++c) {
            const std::size_t at = (f * channels + c) * static_cast<std::size_t>(bytesPerSample);
            float v = 0;
            if (bytesPerSample == 1) {
                v = (static_cast<float>(wave.samples[at]) - 128.0f) / 128.0f;
            } else {
                const auto s =
                    static_cast<std::int16_t>(wave.samples[at] | wave.samples[at + 1] << 8);
                v = static_cast<float>(s) / 32768.0f;
            }
            out[c * count + f] = v;
        }
    }
    return out;
}

class WebAudioSound final : public SoundPeer {
  public:
    ~WebAudioSound() override { kivo_sound_free(sound_); }

    void setSound(const core::ParsedWave* wave) override {
        kivo_sound_free(sound_);
        sound_ = 0;
        if (wave == nullptr || wave->channels <= 0) {
            return;
        }
        int frames = 0;
        const std::vector<float> samples = planar(*wave, frames);
        sound_ = kivo_sound_new(samples.data(), frames, wave->channels, wave->sampleRate);
    }
    bool open() override { return sound_ != 0 && kivo_sound_available() != 0; }
    void play() override { kivo_sound_play(sound_); }

  private:
    int sound_ = 0;
};

}  // namespace

namespace frontend {

std::unique_ptr<SoundPeer> createSoundPeer(TWave& /*wave*/) {
    return std::make_unique<WebAudioSound>();
}

}  // namespace frontend

}  // namespace toolkit
