#pragma once

#include <sys/types.h>
#include <chrono>
#include <optional>

// What a running process has taken so far, read from its CPU-time clock and /proc.
struct ProcessSample {
    std::chrono::steady_clock::time_point at;
    double cpuSeconds = 0;        // user and system time of all its threads
    long voluntarySwitches = 0;   // summed over its live threads
    long mainThreadSwitches = 0;  // those of its main thread alone
    long residentKiB = 0;
    long privateKiB = -1;  // its pages no other process maps (clean and dirty), or -1
};

// Empty once the process is gone.
std::optional<ProcessSample> sampleProcess(pid_t pid);
