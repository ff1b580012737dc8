#pragma once

#include <cstdint>
#include <random>

// Seeded random numbers that come out the same on every build: the engine's sequence is fixed
// by the standard and the conversion to reals is our own.
class Rng {
  public:
    explicit Rng(std::uint32_t seed) : engine_(seed) {}

    // Uniform in [0, 1).
    double unit() { return static_cast<double>(engine_() >> 8) / static_cast<double>(1u << 24); }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    // Uniform in [-1, 1).
    double signedUnit() { return 2.0 * unit() - 1.0; }

  private:
    std::mt19937 engine_;
};
