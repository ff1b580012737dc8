// private-servers [SCREENS]: starts a private X server with SCREENS screens (1 by default) of
// 1280x1024x24 and a private sound server with a silent default sink, prints the environment
// that lets clients use them (NAME=VALUE lines, with no D-Bus session bus: see kNoDBus) and
// closes its output; then keeps both until
// its input closes or it is told to stop (SIGTERM, SIGINT, SIGHUP), and ends them. The test
// scripts start their servers with it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "PrivateServers.h"

namespace {

int stopPipe[2] = {-1, -1};

void onStop(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = write(stopPipe[1], &byte, 1);
}

// Whatever tells it to stop, it returns from main, so both servers are ended.
void catchStopSignals() {
    if (pipe2(stopPipe, O_CLOEXEC) != 0) {
        std::perror("private-servers: pipe");
        std::exit(1);
    }
    struct sigaction action {};
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(sig, &action, nullptr);
    }
    signal(SIGPIPE, SIG_IGN);
}

void waitForStop() {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
    char buffer[256];
    while (true) {
        if (poll(fds, 2, -1) < 0) {
            continue;  // interrupted by a signal: the pipe tells which
        }
        if (fds[1].revents != 0) {
            return;
        }
        if (fds[0].revents != 0 && read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            return;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int screens = argc > 1 ? std::atoi(argv[1]) : 1;
    if (argc > 2 || screens < 1 || screens > 16) {
        std::fprintf(stderr, "usage: private-servers [SCREENS, 1 to 16]\n");
        return 2;
    }
    catchStopSignals();

    PrivateDisplay display;
    PrivateDisplay::Options options;
    options.width = 1280;
    options.height = 1024;
    options.screens = screens;
    PrivateSoundServer sound;
    std::string why;
    if (!display.start(&why, options) || !sound.start(&why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    std::printf(
        "DISPLAY=%s\nPULSE_SERVER=%s\nXDG_RUNTIME_DIR=%s\nTEST_SOUND_SINK=%s\n"
        "DBUS_SESSION_BUS_ADDRESS=%s\n",
        display.name().c_str(), sound.address().c_str(), sound.directory().c_str(),
        PrivateSoundServer::sinkName, kNoDBus);
    std::fflush(stdout);
    std::fclose(stdout);  // the end of the environment for the script that reads it

    waitForStop();
    return 0;
}
