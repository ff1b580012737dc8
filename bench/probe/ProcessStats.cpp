#include "ProcessStats.h"

#include <time.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The number after "key:" in a /proc status file (or smaps_rollup), or -1.
long statusField(const std::filesystem::path& file, const std::string& key) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) == 0 && line.size() > key.size() &&
            line[key.size()] == ':') {
            return std::stol(line.substr(key.size() + 1));
        }
    }
    return -1;
}

// The CPU time of all the process's threads, those ended included, from its CPU-time clock:
// the sum of user and system time that /proc/<pid>/stat shows in clock ticks (10 ms, too
// coarse for a program that takes a fraction of a second a minute), in nanoseconds.
std::optional<double> cpuSeconds(pid_t pid) {
    clockid_t clock{};
    timespec time{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &time) != 0) {
        return std::nullopt;
    }
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

}  // namespace

std::optional<ProcessSample> sampleProcess(pid_t pid) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path("/proc") / std::to_string(pid);
    ProcessSample sample;
    sample.at = std::chrono::steady_clock::now();
    const auto cpu = cpuSeconds(pid);
    sample.residentKiB = statusField(dir / "status", "VmRSS");
    if (!cpu || sample.residentKiB < 0) {
        return std::nullopt;
    }
    sample.cpuSeconds = *cpu;
    const long clean = statusField(dir / "smaps_rollup", "Private_Clean");
    const long dirty = statusField(dir / "smaps_rollup", "Private_Dirty");
    if (clean >= 0 && dirty >= 0) {
        sample.privateKiB = clean + dirty;
    }
    std::error_code error;
    for (const auto& task : fs::directory_iterator(dir / "task", error)) {
        const long switches = statusField(task.path() / "status", "voluntary_ctxt_switches");
        if (switches > 0) {
            sample.voluntarySwitches += switches;
            if (task.path().filename() == std::to_string(pid)) {
                sample.mainThreadSwitches = switches;
            }
        }
    }
    return sample;
}
