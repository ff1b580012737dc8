/*
 * Draws pseudo-random integers from a Mersenne Twister that Randomize seeds with the local time of
 * day, so equal times on different days start the same sequence.
 */
#include "RandomSource.h"

#include <chrono>
#include <ctime>

namespace toolkit {

namespace {

// Milliseconds since local midnight.
long long msecsSinceStartOfDay() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const std::tm local = *std::localtime(&seconds);
    const long long millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    // 01:02:03.004 gives 3723004.
    return ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1000 + millis;
}

}  // namespace

void SystemRandom::Randomize() {
    engine_.seed(static_cast<std::mt19937::result_type>(msecsSinceStartOfDay()));
}

int SystemRandom::Random(int n) {
    // The distribution needs a range that is not empty; here n of 1 or less gives 0 without
    // advancing the engine.
    if (n <= 1) {
        return 0;
    }
    std::uniform_int_distribution<int> draw(0, n - 1);
    return draw(engine_);
}

}  // namespace toolkit
