#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// A reproducible stream of random draws from 0 to 9: first the listed draws, then numbers from
// a seeded generator (splitmix64). The game and the reference model each read their own copy,
// so both see the same numbers in the same order only if they draw at the same ticks.
class DrawTape {
  public:
    explicit DrawTape(std::uint64_t seed, std::vector<int> first = {})
        : first_(std::move(first)), state_(seed) {}

    // The listed draws, then 0 for ever, which starts no slot: for scripted runs.
    static DrawTape thenQuiet(std::vector<int> first) {
        DrawTape tape(0, std::move(first));
        tape.quiet_ = true;
        return tape;
    }

    int next() {
        if (read_ < first_.size()) {
            return first_[read_++];
        }
        ++read_;
        if (quiet_) {
            return 0;
        }
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return static_cast<int>((z ^ (z >> 31)) % 10);
    }

    // How many numbers have been read.
    std::size_t read() const { return read_; }

  private:
    std::vector<int> first_;
    std::uint64_t state_;
    std::size_t read_ = 0;
    bool quiet_ = false;
};
