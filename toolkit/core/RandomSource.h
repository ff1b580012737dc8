#pragma once

#include <random>

namespace toolkit {

// The program's one pseudo-random source. Tests put a scripted source in its place.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // Seeds the generator from the time of day in milliseconds.
    virtual void Randomize() = 0;
    // One integer drawn uniformly from 0 to n - 1; n must be at least 1.
    virtual int Random(int n) = 0;
};

class SystemRandom final : public RandomSource {
  public:
    void Randomize() override;
    int Random(int n) override;

  private:
    std::mt19937 engine_;
};

}  // namespace toolkit
