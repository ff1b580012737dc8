#pragma once

#include <array>
#include <cassert>

// A fixed run of items numbered 1 to N, as the window's components and the slots are
// (Kivo1 to Kivo12, Timer1 to Timer36).
template <typename T, int N>
class Numbered {
  public:
    T& operator[](int number) {
        assert(number >= 1 && number <= N);
        return items_[number - 1];
    }
    const T& operator[](int number) const {
        assert(number >= 1 && number <= N);
        return items_[number - 1];
    }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  private:
    std::array<T, N> items_{};
};
