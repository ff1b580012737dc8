// Starts one program in the X server and reports what it costs: the time from its start to
// its first painted window, its resident memory at one moment, and its CPU time and
// voluntary context switches over a stretch of steady running. For the game it also counts
// the slots that are rising at the start and at the end of that stretch.
//
//   bench-probe [--scale S] [--server PID] idle|work|game MEMORY_AT CPU_FROM CPU_FOR --
//               PROGRAM [ARGS...]
//   bench-probe [--scale S] --start-only idle|work|game -- PROGRAM [ARGS...]
//
// The times are seconds after the start. With --scale, the game's window is looked for at
// that many times its size, drawn for a screen of that scale (the Windows program under Wine
// at that DPI). With --server, the CPU and resident memory of that process (the Wine server
// the program works through) are reported over the same stretch and at the same moment. With
// --start-only it stops the program once its window is painted and reports the start-up
// alone. It prints one line of name=value figures.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Looks.h"
#include "ProcessStats.h"
#include "XDisplay.h"

extern char** environ;

namespace {

using Clock = XDisplay::Clock;
using std::chrono::duration;
using std::chrono::milliseconds;
using std::chrono::seconds;

// Thrown, so that the program under test is stopped on the way out.
[[noreturn]] void fail(const std::string& why) {
    throw std::runtime_error(why);
}

struct Options {
    double scale = 1.0;
    bool startOnly = false;
    pid_t server = 0;
    std::string kind;
    int memoryAt = 0;
    int cpuFrom = 0;
    int cpuFor = 0;
    std::vector<char*> program;
};

Options parse(int argc, char** argv) {
    const char* usage =
        "usage: bench-probe [--scale S] [--server PID] idle|work|game MEMORY_AT CPU_FROM "
        "CPU_FOR -- PROGRAM [ARGS...]\n"
        "       bench-probe [--scale S] --start-only idle|work|game -- PROGRAM [ARGS...]";
    Options o;
    for (;;) {
        if (argc > 2 && std::string(argv[1]) == "--scale") {
            try {
                o.scale = std::stod(argv[2]);
            } catch (const std::exception&) {
                o.scale = 0;
            }
            if (!(o.scale >= 1.0 && o.scale <= 4.0)) {
                fail(std::string("the scale must be a number from 1 to 4, not ") + argv[2]);
            }
            argc -= 2;
            argv += 2;
        } else if (argc > 2 && std::string(argv[1]) == "--server") {
            try {
                o.server = static_cast<pid_t>(std::stol(argv[2]));
            } catch (const std::exception&) {
                o.server = 0;
            }
            if (o.server <= 0) {
                fail(std::string("the server must be a process id, not ") + argv[2]);
            }
            argc -= 2;
            argv += 2;
        } else if (argc > 1 && std::string(argv[1]) == "--start-only") {
            o.startOnly = true;
            --argc;
            ++argv;
        } else {
            break;
        }
    }
    const int separator = o.startOnly ? 2 : 5;
    if (argc < separator + 2 || std::string(argv[separator]) != "--") {
        fail(usage);
    }
    o.kind = argv[1];
    if (o.kind != "idle" && o.kind != "work" && o.kind != "game") {
        fail("the kind must be idle, work or game, not " + o.kind);
    }
    if (o.scale != 1.0 && o.kind != "game") {
        fail("only the game is drawn for a scale");
    }
    if (!o.startOnly) {
        try {
            o.memoryAt = std::stoi(argv[2]);
            o.cpuFrom = std::stoi(argv[3]);
            o.cpuFor = std::stoi(argv[4]);
        } catch (const std::exception&) {
            fail("the times must be whole seconds");
        }
        if (o.memoryAt < 1 || o.cpuFrom < o.memoryAt || o.cpuFor < 2) {
            fail("the times must satisfy 1 <= MEMORY_AT <= CPU_FROM and CPU_FOR >= 2");
        }
    }
    o.program.assign(argv + separator + 1, argv + argc);
    o.program.push_back(nullptr);
    return o;
}

// The program under test; stopped when the probe is done with it or gives up.
class Child {
  public:
    explicit Child(std::vector<char*>& argv) {
        if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            fail(std::string("cannot start ") + argv[0]);
        }
    }
    ~Child() {
        if (reaped_) {
            return;
        }
        kill(pid_, SIGTERM);
        // Looked at often, so that many starts in a row do not wait on its end for long.
        for (int i = 0; i < 1000; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                return;
            }
            std::this_thread::sleep_for(milliseconds(5));
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    bool exited() {
        reaped_ = reaped_ || waitpid(pid_, nullptr, WNOHANG) == pid_;
        return reaped_;
    }

  private:
    pid_t pid_ = 0;
    bool reaped_ = false;
};

ProcessSample sample(pid_t pid) {
    const auto s = sampleProcess(pid);
    if (!s) {
        fail("the program ended before it was measured");
    }
    return *s;
}

int rising(XDisplay& x, xcb_window_t window, const looks::Device& device) {
    const auto first = looks::lookAtSlots(x, window, device);
    std::this_thread::sleep_for(seconds(1));
    return looks::risingSlots(first, looks::lookAtSlots(x, window, device));
}

int run(const Options& o, XDisplay& x) {
    const bool game = o.kind == "game";
    const looks::Device device{o.scale};
    if (game) {
        looks::readGamePictures(device);
    }
    std::vector<char*> argv = o.program;
    const auto start = Clock::now();
    Child child(argv);

    const QSize size = device.windowSize();
    const xcb_window_t window = x.waitForWindow(child.pid(), size, start + seconds(20));
    if (window == 0) {
        fail("no window of the program of " + std::to_string(size.width()) + " x " +
             std::to_string(size.height()) + " was mapped within 20 s");
    }
    // The window's pixels are undefined until the program paints; poll the X server for them.
    // The start-up ends when the look that finds them painted begins: the game's look grabs
    // and compares more than the floors' does, and that is the probe's time, not the
    // program's.
    Clock::time_point lookedAt;
    for (;;) {
        lookedAt = Clock::now();
        if (game ? looks::gamePainted(x, window, device) : looks::blueWindowPainted(x, window)) {
            break;
        }
        if (child.exited() || Clock::now() - start > seconds(20)) {
            fail("the window did not show the expected picture within 20 s");
        }
        std::this_thread::sleep_for(milliseconds(1));
    }
    const duration<double, std::milli> startup = lookedAt - start;
    if (o.startOnly) {
        std::printf("kind=%s startup_ms=%.1f\n", o.kind.c_str(), startup.count());
        return 0;
    }

    std::this_thread::sleep_until(start + seconds(o.memoryAt));
    const ProcessSample atMemory = sample(child.pid());
    const long serverKiB = o.server != 0 ? sample(o.server).residentKiB : -1;

    std::this_thread::sleep_until(start + seconds(o.cpuFrom));
    const ProcessSample first = sample(child.pid());
    const auto serverFirst = o.server != 0 ? sampleProcess(o.server) : std::nullopt;
    const int risingAtStart = game ? rising(x, window, device) : -1;
    std::this_thread::sleep_until(start + seconds(o.cpuFrom + o.cpuFor - 1));
    const int risingAtEnd = game ? rising(x, window, device) : -1;
    const ProcessSample last = sample(child.pid());
    const auto serverLast = o.server != 0 ? sampleProcess(o.server) : std::nullopt;

    const double wall = duration<double>(last.at - first.at).count();
    std::printf(
        "kind=%s startup_ms=%.1f rss_kib=%ld private_kib=%ld cpu_pct=%.3f vcs_per_s=%.1f "
        "rising_start=%d rising_end=%d",
        o.kind.c_str(), startup.count(), atMemory.residentKiB, atMemory.privateKiB,
        100.0 * (last.cpuSeconds - first.cpuSeconds) / wall,
        static_cast<double>(last.voluntarySwitches - first.voluntarySwitches) / wall, risingAtStart,
        risingAtEnd);
    if (o.server != 0) {
        if (!serverFirst || !serverLast) {
            fail("the server ended before it was measured");
        }
        std::printf(" server_rss_kib=%ld server_pct=%.3f", serverKiB,
                    100.0 * (serverLast->cpuSeconds - serverFirst->cpuSeconds) /
                        duration<double>(serverLast->at - serverFirst->at).count());
    }
    std::printf("\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options options = parse(argc, argv);
        XDisplay x;
        return run(options, x);
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "bench-probe: %s\n", error.what());
        return 1;
    }
}
