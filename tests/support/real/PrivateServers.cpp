/*
 * Starts Xvfb or PulseAudio in a temporary directory of its own and reports success only once the
 * server is ready. Xvfb tells this itself by writing its display number into a pipe; PulseAudio is
 * polled, first by a plain connection to its socket, then by having pactl set the default sink.
 * Each server logs into its directory, and the message for one that did not come up quotes that
 * log. In both classes the directory is declared before the process, so it is removed after the
 * server has ended.
 */
#include "PrivateServers.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace {

bool accepts(const std::string& socketPath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path as long as the field is refused too, since it would leave no room for the closing
    // null byte.
    if (socketPath.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool ok =
        fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) {
        close(fd);
    }
    return ok;
}

std::string logOf(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Makes the silent sink the default, so that every client plays into it; false while the
// server does not yet answer.
bool setDefaultSink(const std::string& address, const std::string& dir) {
    ChildProcess pactl;
    return pactl.start({"pactl", "set-default-sink", PrivateSoundServer::sinkName},
                       {"PULSE_SERVER=" + address, "HOME=" + dir, "XDG_RUNTIME_DIR=" + dir},
                       dir + "/pactl.log") &&
           pactl.waitFor(5000) && pactl.succeeded();
}

}  // namespace

// mkdtemp() fills in the X's of pattern in place. When it fails, path_ stays empty, which both
// start() methods check before they use it.
PrivateDir::PrivateDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kivotrin-rel.XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) {
        path_ = pattern;
    }
}

PrivateDir::~PrivateDir() {
    if (!path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
}

bool PrivateDisplay::start(std::string* why, const Options& options) {
    int number[2];
    if (dir_.path().empty() || pipe2(number, O_CLOEXEC) != 0) {
        *why = "no private directory or pipe for Xvfb";
        return false;
    }
    const std::string log = dir_.path() + "/xvfb.log";
    const std::string screen =
        std::to_string(options.width) + "x" + std::to_string(options.height) + "x24";
    // Without -noreset the server would reset itself whenever its last client disconnects. The 5
    // is the descriptor that the pipe's write end gets in the child.
    std::vector<std::string> argv{"Xvfb", "-displayfd", "5", "-nolisten", "tcp", "-noreset"};
    for (int n = 0; n < options.screens; ++n) {
        argv.insert(argv.end(), {"-screen", std::to_string(n), screen});
    }
    if (!options.cookies.empty()) {
        argv.insert(argv.end(), {"-auth", options.cookies});
    }
    const bool started = xvfb_.start(argv, {}, log, number[1], 5);
    // With this copy closed, the child's is the last write end: if Xvfb dies, read() reports the
    // end at once instead of poll() waiting out its 10 seconds.
    close(number[1]);
    std::string digits;
    pollfd ready{number[0], POLLIN, 0};
    char c = 0;
    // Takes the digits up to the newline, so "99" and a newline make the name ":99".
    while (started && poll(&ready, 1, 10000) > 0 && read(number[0], &c, 1) == 1 && c != '\n') {
        digits += c;
    }
    close(number[0]);
    if (digits.empty()) {
        *why = "Xvfb did not start: " + logOf(log);
        return false;
    }
    name_ = ":" + digits;
    return true;
}

bool PrivateSoundServer::start(std::string* why) {
    if (dir_.path().empty()) {
        *why = "no private directory for PulseAudio";
        return false;
    }
    const std::string socket = dir_.path() + "/pulse.sock";
    const std::string log = dir_.path() + "/pulse.log";
    if (!pulse_.start({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                       "--disable-shm=yes", "--use-pid-file=no", "-F", "/dev/null",
                       std::string("--load=module-null-sink sink_name=") + sinkName,
                       "--load=module-native-protocol-unix socket=" + socket + " auth-anonymous=1"},
                      {"HOME=" + dir_.path(), "XDG_RUNTIME_DIR=" + dir_.path()}, log)) {
        *why = "pulseaudio could not be started";
        return false;
    }
    // The pauses add up to 10 seconds; each pactl attempt may add up to 5 more. A server that has
    // already exited ends the wait early.
    for (int i = 0; i < 200; ++i) {
        if (accepts(socket) && setDefaultSink(address(), dir_.path())) {
            return true;
        }
        if (!pulse_.running()) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    *why = "PulseAudio did not start: " + logOf(log);
    return false;
}
