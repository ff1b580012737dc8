/*
 * Starts a program with its own environment, log file and, if asked, one inherited descriptor,
 * then watches and ends it. start builds the strings and pointer arrays before the fork, so that
 * the child only has to set up its descriptors and call execve. The other methods share pid_,
 * which is positive while a child has not been collected; running collects it and resets pid_, and
 * both waitFor and stop rely on that.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "ParentDeath.h"

extern char** environ;

namespace {

// argv0 as execvp would find it in PATH; empty if it is nowhere. Looked up before the fork,
// since the child may call only async-signal-safe functions.
std::string inPath(const std::string& argv0) {
    if (argv0.find('/') != std::string::npos) {
        return argv0;
    }
    const char* const path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    // A PATH of "/a::/b" is tried as /a, the current directory and /b. The loop includes from ==
    // size so that a trailing colon also yields its empty entry.
    for (std::size_t from = 0; from <= dirs.size();) {
        const std::size_t to = std::min(dirs.find(':', from), dirs.size());
        const std::string dir = to > from ? dirs.substr(from, to - from) : ".";
        const std::string file = dir + "/" + argv0;
        if (access(file.c_str(), X_OK) == 0) {
            return file;
        }
        from = to + 1;
    }
    return {};
}

// Opens path as descriptor fd, in a forked child.
bool openAs(const char* path, int flags, int fd) {
    const int opened = open(path, flags, 0600);
    // open takes the lowest free number, so it may already be fd if that was closed; closing it
    // then would undo the work.
    if (opened < 0 || opened == fd) {
        return opened == fd;
    }
    const bool moved = dup2(opened, fd) == fd;
    close(opened);
    return moved;
}

}  // namespace

ChildProcess::~ChildProcess() {
    stop();
}

bool ChildProcess::start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                         const std::string& logPath, int passFd, int asFd) {
    // These come before the caller's pairs, so env can still replace either address, while both
    // replace inherited ones.
    std::vector<std::string> extras{std::string("DBUS_SESSION_BUS_ADDRESS=") + kNoDBus,
                                    std::string("DBUS_SYSTEM_BUS_ADDRESS=") + kNoDBus};
    extras.insert(extras.end(), env.begin(), env.end());
    const auto nameOf = [](const std::string& pair) { return pair.substr(0, pair.find('=')); };
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
        environment.emplace_back(*e);
    }
    environment.insert(environment.end(), extras.begin(), extras.end());
    // The last pair of each name wins, as setenv would have it.
    std::vector<char*> envp;
    // With A=1 inherited and A=2 in env, the first is skipped because a later pair has the same
    // name.
    for (std::size_t i = 0; i < environment.size(); ++i) {
        bool replaced = false;
        for (std::size_t later = i + 1; later < environment.size() && !replaced; ++later) {
            replaced = nameOf(environment[later]) == nameOf(environment[i]);
        }
        if (!replaced) {
            // envp points into the strings of environment, which must not change or go away before
            // execve.
            envp.push_back(environment[i].data());
        }
    }
    envp.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char*> argp;
    for (std::string& a : args) {
        argp.push_back(a.data());
    }
    argp.push_back(nullptr);
    const std::string program = argv.empty() ? std::string() : inPath(argv.front());
    if (program.empty()) {
        return false;
    }

    // Taken before the fork, because a child whose parent has already ended would get another
    // process's number from getppid.
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        dieWithParent(parent);
        if (!openAs("/dev/null", O_RDONLY, STDIN_FILENO) ||
            !openAs(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, STDOUT_FILENO) ||
            dup2(STDOUT_FILENO, STDERR_FILENO) < 0) {
            // _exit skips the exit handlers and buffered output copied from the parent. start
            // still returns true in this case, and the failure shows only as exit code 127.
            _exit(127);
        }
        // dup2 leaves the new descriptor open across execve, but does nothing when both numbers
        // are equal, so there the close-on-exec flag is cleared by hand.
        if (passFd >= 0 && (passFd == asFd ? fcntl(asFd, F_SETFD, 0) : dup2(passFd, asFd)) < 0) {
            _exit(127);
        }
        execve(program.c_str(), argp.data(), envp.data());
        _exit(127);
    }
    return pid_ > 0;
}

bool ChildProcess::running() {
    if (pid_ <= 0) {
        return false;
    }
    if (waitpid(pid_, &status_, WNOHANG) == pid_) {
        // Once collected, the number may be given to another process, so it is forgotten here and
        // signal can no longer reach it.
        pid_ = -1;
        return false;
    }
    return true;
}

void ChildProcess::signal(int sig) {
    if (pid_ > 0) {
        kill(pid_, sig);
    }
}

bool ChildProcess::waitFor(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // The child is checked before the clock, so a wait of 0 ms still reports one that has ended.
    while (running()) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void ChildProcess::stop() {
    if (!running()) {
        return;
    }
    signal(SIGTERM);
    // The child gets three seconds to end by itself before SIGKILL, and the second wait collects
    // it.
    if (!waitFor(3000)) {
        signal(SIGKILL);
        waitFor(3000);
    }
}
