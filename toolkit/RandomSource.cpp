/*
 * Seeds a random engine from the milliseconds since midnight and draws evenly spread whole numbers
 * from 0 to n - 1.
 */
#include "RandomSource.h"

#include <QTime>

namespace toolkit {

void SystemRandom::Randomize() {
    engine_.seed(
        static_cast<std::mt19937::result_type>(QTime::currentTime().msecsSinceStartOfDay()));
}

int SystemRandom::Random(int n) {
    // The distribution needs an upper bound of at least 0; the engine does not advance here.
    if (n <= 1) {
        return 0;
    }
    std::uniform_int_distribution<int> draw(0, n - 1);
    return draw(engine_);
}

}  // namespace toolkit
