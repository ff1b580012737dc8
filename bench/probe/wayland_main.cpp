// Starts the game under the Wayland compositor that WAYLAND_DISPLAY names and reports what it
// costs there: its resident memory at one moment, and its CPU time and voluntary context
// switches over a stretch of steady running, also those of its main thread alone (Qt's
// Wayland client reads the compositor's replies in threads of its own). Nothing outside the
// compositor sees a Wayland window's pixels, so start-up is not timed here.
//
//   bench-wayland-probe MEMORY_AT CPU_FROM CPU_FOR -- PROGRAM [ARGS...]
//
// The times are seconds after the start. It prints one line of name=value figures.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ProcessStats.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::seconds;

ProcessSample sample(pid_t pid) {
    const auto s = sampleProcess(pid);
    if (!s) {
        throw std::runtime_error("the program ended before it was measured");
    }
    return *s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6 || std::string(argv[4]) != "--") {
        std::fprintf(
            stderr, "usage: bench-wayland-probe MEMORY_AT CPU_FROM CPU_FOR -- PROGRAM [ARGS...]\n");
        return 2;
    }
    const int memoryAt = std::stoi(argv[1]);
    const int cpuFrom = std::stoi(argv[2]);
    const int cpuFor = std::stoi(argv[3]);
    std::vector<char*> program(argv + 5, argv + argc);
    program.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program[0], nullptr, nullptr, program.data(), environ) != 0) {
        std::fprintf(stderr, "bench-wayland-probe: cannot start %s\n", program[0]);
        return 1;
    }
    int status = 0;
    try {
        std::this_thread::sleep_until(start + seconds(memoryAt));
        const long residentKiB = sample(pid).residentKiB;
        std::this_thread::sleep_until(start + seconds(cpuFrom));
        const ProcessSample first = sample(pid);
        std::this_thread::sleep_until(start + seconds(cpuFrom + cpuFor));
        const ProcessSample last = sample(pid);
        const double wall = std::chrono::duration<double>(last.at - first.at).count();
        const auto perSecond = [wall](long from, long to) {
            return static_cast<double>(to - from) / wall;
        };
        std::printf("kind=wayland rss_kib=%ld cpu_pct=%.3f vcs_per_s=%.1f main_vcs_per_s=%.1f\n",
                    residentKiB, 100.0 * (last.cpuSeconds - first.cpuSeconds) / wall,
                    perSecond(first.voluntarySwitches, last.voluntarySwitches),
                    perSecond(first.mainThreadSwitches, last.mainThreadSwitches));
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "bench-wayland-probe: %s\n", error.what());
        status = 1;
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return status;
}
