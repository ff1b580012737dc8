// The shotgun blast: a noisy crack over a low thump, a rumble, a few darker echoes and a noise
// tail fading to true silence, soft-clipped to a loud 8-bit peak.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "frames.h"
#include "rng.h"

namespace {

constexpr double kRate = kBangSampleRate;

// One-pole low-pass; `cutoff` in Hz.
class LowPass {
  public:
    explicit LowPass(double cutoff)
        : a_(1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / kRate)) {}
    double operator()(double x) { return y_ += a_ * (x - y_); }

  private:
    double a_;
    double y_ = 0.0;
};

// A fast rise over `rise` seconds, then exponential decay with time constant `tau`.
double envelope(double t, double rise, double tau) {
    return (1.0 - std::exp(-t / rise)) * std::exp(-t / tau);
}

// The crack, the thump and the body: the part of the blast that the echoes repeat.
std::vector<double> directSound(Rng& rng) {
    std::vector<double> out(kBangSamples);
    LowPass bodyFilter(1400.0);
    LowPass bodyFilter2(1400.0);
    double phase = 0.0;
    for (int i = 0; i < kBangSamples; ++i) {
        const double t = i / kRate;
        const double crack = rng.signedUnit() * envelope(t, 0.0004, 0.018);
        const double body = bodyFilter2(bodyFilter(rng.signedUnit())) * envelope(t, 0.001, 0.09);
        // The thump falls from about 120 Hz to 60 Hz as it decays.
        phase += 2.0 * std::numbers::pi * (60.0 + 60.0 * std::exp(-t / 0.06)) / kRate;
        const double thump = std::sin(phase) * envelope(t, 0.0015, 0.13);
        out[i] = 0.9 * crack + 2.2 * body + 0.75 * thump;
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> synthesiseBang() {
    Rng rng(0x5eed'b0b0u);
    const std::vector<double> direct = directSound(rng);
    std::vector<double> mix = direct;

    // Reflections off distant walls: each later one quieter and darker.
    struct Echo {
        double delay;
        double gain;
        double cutoff;
    };
    constexpr Echo kEchoes[] = {
        {0.16, 0.42, 1800.0}, {0.27, 0.30, 1100.0}, {0.41, 0.21, 700.0}, {0.58, 0.14, 450.0}};
    for (const Echo& echo : kEchoes) {
        LowPass darken(echo.cutoff);
        LowPass darken2(echo.cutoff);
        const int offset = static_cast<int>(echo.delay * kRate);
        for (int i = offset; i < kBangSamples; ++i) {
            mix[i] += echo.gain * darken2(darken(direct[i - offset]));
        }
    }

    // The rumble and the long tail: low-passed noise, slow to swell and slow to die.
    LowPass rumbleA(180.0);
    LowPass rumbleB(180.0);
    LowPass tailFilter(600.0);
    for (int i = 0; i < kBangSamples; ++i) {
        const double t = i / kRate;
        mix[i] += 3.5 * rumbleB(rumbleA(rng.signedUnit())) * envelope(t, 0.03, 0.6);
        mix[i] += 0.35 * tailFilter(rng.signedUnit()) * envelope(t, 0.05, 0.8);
    }

    // Remove any DC offset, then fade the last stretch to exact silence.
    double x1 = 0.0;
    double y1 = 0.0;
    for (double& s : mix) {
        const double y = s - x1 + 0.992 * y1;
        x1 = s;
        y1 = s = y;
    }
    constexpr int kSilentTail = 160;
    constexpr int kFade = static_cast<int>(0.5 * kRate);
    const int fadeEnd = kBangSamples - kSilentTail;
    for (int i = 0; i < kBangSamples; ++i) {
        if (i >= fadeEnd) {
            mix[i] = 0.0;
        } else if (i > fadeEnd - kFade) {
            const double u = static_cast<double>(fadeEnd - i) / kFade;
            mix[i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * u);
        }
    }

    // Soft-clip: tanh drives the peak loud without flattening it into a square wave.
    double peak = 0.0;
    for (const double s : mix) {
        peak = std::max(peak, std::abs(s));
    }
    constexpr double kDrive = 2.0;
    constexpr double kCeiling = 0.97;
    std::vector<std::uint8_t> out(kBangSamples);
    for (int i = 0; i < kBangSamples; ++i) {
        const double y = kCeiling * std::tanh(kDrive * mix[i] / peak) / std::tanh(kDrive);
        out[i] = static_cast<std::uint8_t>(std::clamp(128L + std::lround(127.0 * y), 0L, 255L));
    }
    return out;
}
