#include "ProcessStats.h"

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The number after "key:" in a /proc status file, or -1.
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

// utime and stime, the 14th and 15th fields of /proc/<pid>/stat, counted after the command
// name, which may itself hold spaces and parentheses.
std::optional<double> cpuSeconds(const std::filesystem::path& dir) {
    std::ifstream in(dir / "stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(text.substr(close + 2));
    std::string skip;
    for (int field = 3; field < 14; ++field) {
        fields >> skip;
    }
    unsigned long long user = 0;
    unsigned long long system = 0;
    if (!(fields >> user >> system)) {
        return std::nullopt;
    }
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

std::optional<ProcessSample> sampleProcess(pid_t pid) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path("/proc") / std::to_string(pid);
    ProcessSample sample;
    sample.at = std::chrono::steady_clock::now();
    const auto cpu = cpuSeconds(dir);
    sample.residentKiB = statusField(dir / "status", "VmRSS");
    if (!cpu || sample.residentKiB < 0) {
        return std::nullopt;
    }
    sample.cpuSeconds = *cpu;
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
