#pragma once

#include <sys/types.h>
#include <sys/wait.h>

#include <string>
#include <vector>

// The D-Bus address that the tests give the programs they start, for both buses: none that
// works. On the user's session bus a private sound server would take the name of the
// desktop's own (or fail to, as the desktop holds it); and a Qt program on a private display
// with no bus address would have libdbus start a bus for that display, which outlives the test.
inline constexpr const char* kNoDBus = "disabled:";

// A process that a test starts and ends itself, such as a private X or sound server. It needs
// no Qt, so it can run before any Qt application exists (a test may need its X server first).
// It is killed and reaped at the latest when this object goes, and by the kernel when the test
// dies without that.
class ChildProcess {
  public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts argv[0], looked up in PATH, with this process's environment, no D-Bus (kNoDBus)
    // and the NAME=VALUE pairs in env; its output goes to logPath. passFd, if not -1, is
    // handed on as descriptor asFd. The test must start it from its main thread.
    bool start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
               const std::string& logPath, int passFd = -1, int asFd = -1);

    pid_t pid() const { return pid_; }
    bool running();
    void signal(int sig);
    // Waits up to ms milliseconds for it to end; true if it has.
    bool waitFor(int ms);
    // Ends it: SIGTERM, then SIGKILL if it is still there after a few seconds.
    void stop();
    // Once it has ended: whether it exited with status 0.
    bool succeeded() const { return WIFEXITED(status_) && WEXITSTATUS(status_) == 0; }

  private:
    pid_t pid_ = -1;
    int status_ = -1;
};
