#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

// In a child between fork and exec: has the kernel kill it when the thread that forked it
// ends, however the test ends (an abort or a kill runs no destructor that would stop it), and
// ends it at once if that has already happened. Only async-signal-safe calls, as a child forked
// by a threaded test may make.
inline void dieWithParent(pid_t parent) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) {
        _exit(127);
    }
}
