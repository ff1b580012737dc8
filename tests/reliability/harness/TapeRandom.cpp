/*
 * Serves each draw from one tape entry, reduced modulo n for unusual ranges.
 */
#include "TapeRandom.h"

int TapeRandom::Random(int n) {
    const int drawn = tape_.next();
    if (n != 10) {
        ++oddRanges_;
        return n > 0 ? drawn % n : 0;
    }
    return drawn;
}
