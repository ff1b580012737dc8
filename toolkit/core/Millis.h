#pragma once

#include <chrono>

namespace toolkit {

// Every time in the component layer: milliseconds since the clock's start.
using Millis = std::chrono::milliseconds;

}  // namespace toolkit
